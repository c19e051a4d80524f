#pragma once
// Non-owning references that read as empty once their target is destroyed.
// The scene owns objects and objects own their parts; everything else holds a
// Ref, so "the carrier no longer exists" is a plain null test.

#include <memory>

namespace tombola::engine {

struct LifeToken {
    bool alive = true;
};
using LifePtr = std::shared_ptr<LifeToken>;

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null reads naturally
    Ref(T* target)          // NOLINT: a raw pointer converts to a reference
        : token_(target ? target->lifeToken() : nullptr), ptr_(target) {}

    template <class U>
    Ref(const Ref<U>& other)  // NOLINT: upcast
        : token_(other.token()), ptr_(other.get()) {}

    [[nodiscard]] T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    [[nodiscard]] const LifePtr& token() const { return token_; }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

  private:
    LifePtr token_;
    T* ptr_ = nullptr;
};

}  // namespace tombola::engine
