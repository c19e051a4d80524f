/*
 * Polls the engine and the store, and rebuilds the hall's state only when one of the remembered
 * markers has moved.
 */
#include "hall/hall_source.hpp"

#include "draw/cuenco.hpp"
#include "engine/store/settings_store.hpp"

namespace tombola::hall {

HallLive HallSource::live() {
    // A scene without a bowl is remembered too, so the search is not repeated until another scene
    // is built.
    if (bowlScene_ != engine_->scenesBuilt()) {
        bowlScene_ = engine_->scenesBuilt();
        engine::Scene* scene = engine_->scene();
        bowl_ = scene ? scene->findComponent<Cuenco>() : nullptr;
    }
    HallLive l;
    // Until the bowl has started, its count is the previous game's.
    l.gameRunning = bowl_ && bowl_->started;
    l.bowlCount = l.gameRunning ? Cuenco::ballsCalled() : 0;
    return l;
}

const HallState& HallSource::refresh() {
    const HallLive l = live();
    const uint64_t revision = engine_->store().revision();
    const uint64_t scenes = engine_->scenesBuilt();
    if (read_ && revision == seenRevision_ && scenes == seenScenes_ &&
        l.gameRunning == seenLive_.gameRunning && l.bowlCount == seenLive_.bowlCount)
        return state_;
    read_ = true;
    seenRevision_ = revision;
    seenScenes_ = scenes;
    seenLive_ = l;
    HallState next = readHallState(engine_->store(), l);
    // A changed store value need not change the state, so the version rises only on a real
    // difference, or on the first read.
    if (!(next == state_) || version_ == 0) {
        state_ = std::move(next);
        ++version_;
    }
    return state_;
}

}  // namespace tombola::hall
