/*
 * Turns a scene's mesh renderers into a list of instanced GL draws and issues them. prepare()
 * culls against the camera's frustum, chooses full or coarse meshes, uploads new ones through
 * gpuMeshFor() and fills frame_ with instances, their pixel scales and batches that index into
 * them. same() compares two such frames without touching GL, and submit() uploads a frame's
 * instances and draws its batches in order. init() has to succeed before submit(), and frames hold
 * bare GpuMesh pointers owned by the cache here, which each prepare() through a camera purges of
 * meshes that no longer exist.
 */
#include "render/scene_pass.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/object.hpp"
#include "engine/gfx/mesh_renderer.hpp"
#include "render/dirty_area.hpp"
#include "render/shader_sources.hpp"

namespace tombola::render {

namespace {

// Packs one renderer for the shader, with metallic riding in the fourth emissive slot. The
// material is dereferenced unchecked, so it must be set.
InstanceData instanceOf(const engine::MeshRenderer& r, int layer) {
    const engine::Object& o = r.object();
    const glm::mat4 model = placement(o.position(), o.rotation(), o.lossyScale());
    const engine::Material& m = *r.material;
    // Zeroed first because same() compares instances byte by byte; a slot left unset would make
    // equal frames look different.
    InstanceData d{};
    std::copy_n(glm::value_ptr(model), 16, d.model);
    d.color[0] = m.baseColor.r;
    d.color[1] = m.baseColor.g;
    d.color[2] = m.baseColor.b;
    d.color[3] = m.baseColor.a;
    d.emissive[0] = m.emissive.r;
    d.emissive[1] = m.emissive.g;
    d.emissive[2] = m.emissive.b;
    d.emissive[3] = m.metallic;
    d.params[0] = m.roughness;
    d.params[1] = static_cast<float>(layer);
    d.params[2] = m.unlit ? 1.0f : 0.0f;
    return d;
}

}  // namespace

// Needs the GL context current when init() had made the buffer; without one no GL call is made
// here.
ScenePass::~ScenePass() {
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool ScenePass::init() {
    if (!program_.build("mesh", shaders::kMeshVertex, shaders::kMeshFragment)) return false;
    uViewProj_ = program_.uniform("uViewProj");
    uCameraPos_ = program_.uniform("uCameraPos");
    uKeyDir_ = program_.uniform("uKeyDir");
    uKeyColor_ = program_.uniform("uKeyColor");
    uFillDir_ = program_.uniform("uFillDir");
    uFillColor_ = program_.uniform("uFillColor");
    uPictures_ = program_.uniform("uPictures");
    glGenBuffers(1, &instanceBuffer_);
    return true;
}

const engine::Camera* ScenePass::activeCamera(const engine::Scene& scene) {
    return engine::mainCamera(scene);
}

// prepare() culls with the same frustum call and arguments as used here, so change both together
// or meshes vanish at the edges.
CameraView ScenePass::viewOf(const engine::Camera& camera, const engine::ScreenFit& fit) {
    CameraView v;
    const engine::Object& o = camera.object();
    v.eye = o.position();
    v.rotation = o.rotation();
    const engine::CameraFrustum f =
        engine::cameraFrustum(camera, fit.unitsWidth(), fit.unitsHeight());
    v.projection =
        cameraFrustum(f.left, f.right, f.bottom, f.top, camera.nearPlane, camera.farPlane);
    v.view = cameraView(v.eye, v.rotation);
    v.viewProj = v.projection * v.view;
    return v;
}

// Looks a mesh up by id alone and uploads it on first use. The weak source keeps no mesh alive,
// and an expired entry under the same id is overwritten. Null for a mesh that is invalid or has no
// indices, which prepare() then skips.
const GpuMesh* ScenePass::gpuMeshFor(const engine::MeshPtr& mesh) {
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end() && !it->second.source.expired()) return it->second.gpu.get();
    if (!mesh->valid() || mesh->indices.empty()) return nullptr;
    auto& entry = meshes_[mesh->id()];
    entry.source = mesh;
    entry.gpu = std::make_unique<GpuMesh>(*mesh);
    return entry.gpu.get();
}

PassStats ScenePass::prepare(const engine::Scene& scene, const engine::ScreenFit& fit,
                             PictureArray& pictures, std::optional<CameraView>& viewOut) {
    viewOut.reset();
    const engine::Camera* camera = activeCamera(scene);
    // With no camera the frame is emptied, so submit() draws nothing and no batch still points at
    // an old mesh.
    if (!camera) {
        frame_.hasView = false;
        frame_.instances.clear();
        frame_.pixelsPerUnit.clear();
        frame_.pixelsPerTurn.clear();
        frame_.batches.clear();
        return {};
    }
    CameraView view;
    const PassStats stats = prepare(scene, *camera, fit, pictures, view);
    viewOut = view;
    return stats;
}

PassStats ScenePass::prepare(const engine::Scene& scene, const engine::Camera& cam,
                             const engine::ScreenFit& fit, PictureArray& pictures,
                             CameraView& viewOut) {
    PassStats stats;
    Frame& f = frame_;
    f.hasView = false;
    f.instances.clear();
    f.pixelsPerUnit.clear();
    f.pixelsPerTurn.clear();
    f.batches.clear();
    const engine::Camera* camera = &cam;
    const CameraView view = viewOf(*camera, fit);
    viewOut = view;
    f.hasView = true;
    f.viewProj = view.viewProj;
    f.eye = view.eye;
    f.rotation = view.rotation;

    // Frees the GPU copies of meshes that have gone. This frame's batches were cleared above, but
    // a copied frame may still point at them and must not be submitted after its mesh has gone.
    for (auto it = meshes_.begin(); it != meshes_.end();)
        it = it->second.source.expired() ? meshes_.erase(it) : std::next(it);

    // Instanced renderers gather by mesh and sidedness; the rest draw alone.
    struct Placed {
        InstanceData data;
        float perUnit, perTurn;
    };
    // An ordered map, so an unchanged scene yields its batches in the same order each time, as
    // same() compares them by position.
    std::map<std::tuple<const GpuMesh*, bool, uint64_t>, std::vector<Placed>> groups;
    struct Single {
        const GpuMesh* mesh;
        uint64_t meshId;
        Placed placed;
        bool doubleSided, transparent;
        float distance;
    };
    std::vector<Single> singles;
    // The frustum may lie off the axis; cull against its widest side.
    const engine::CameraFrustum fr =
        engine::cameraFrustum(*camera, fit.unitsWidth(), fit.unitsHeight());
    const float tanX = std::max(std::fabs(fr.left), std::fabs(fr.right));
    const float tanY = std::max(std::fabs(fr.bottom), std::fabs(fr.top));
    // Moves a slanted side plane out by the sphere's radius, measured along x or y. With tanX 0.75
    // the slack is 1.25, so a sphere of radius 2 at depth 10 is culled once |x| passes 7.5 + 2.5 =
    // 10.
    const float slackX = std::sqrt(1.0f + tanX * tanX), slackY = std::sqrt(1.0f + tanY * tanY);
    // Pixels per world unit at depth 1; clip space spans two units over the height, hence the
    // half. A projection term of 2 on 720 pixels gives 720, so 72 at depth 10.
    const float pixelsAtOne = view.projection[1][1] * fit.windowHeight * 0.5f;
    for (engine::Component* c : scene.componentsInOrder()) {
        auto* r = dynamic_cast<engine::MeshRenderer*>(c);
        // Mesh and material are used unchecked below, so drawn() has to be false for a renderer
        // lacking either.
        if (!r || !r->drawn() || (only_ && !only_(*r))) continue;
        // Skip what lies wholly outside the view, by the sphere round the
        // mesh; and draw the coarse stand-in of what is small on screen.
        const engine::Object& o = r->object();
        engine::Vec3 sc = o.lossyScale();
        // The largest axis scale keeps the sphere round an unevenly scaled mesh, and the absolute
        // values allow for mirrored ones.
        float radius =
            r->mesh->radius() * std::max({std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)});
        const glm::vec4 p = transformPoint(view.view, o.position());
        if (p.z < camera->nearPlane - radius || p.z > camera->farPlane + radius ||
            std::fabs(p.x) > p.z * tanX + radius * slackX ||
            std::fabs(p.y) > p.z * tanY + radius * slackY) {
            ++stats.culled;
            continue;
        }
        engine::MeshPtr mesh = r->mesh;
        // Compares the sphere's diameter in pixels: radius 0.5 at depth 20 with 1000 pixels at
        // depth 1 gives 50. A centre level with or behind the eye keeps the full mesh, as the
        // division would mean nothing there.
        if (mesh->coarse && p.z > 0 && 2.0f * radius * pixelsAtOne / p.z < mesh->coarseBelowPixels)
            mesh = mesh->coarse;
        const GpuMesh* gpu = gpuMeshFor(mesh);
        if (!gpu) continue;
        int layer = pictures.layerOf(r->material->picture);
        // The near plane bounds the depth, so a centre behind it cannot give a negative or endless
        // scale.
        const float perUnit = pixelsAtOne / std::max(p.z, camera->nearPlane);
        // The turn scale takes the unscaled radius, since the model matrix that same() compares
        // already holds the object's scale.
        Placed placed{instanceOf(*r, layer), perUnit, perUnit * r->mesh->radius()};
        bool transparent = r->material->baseColor.a < 0.999f;
        // See-through meshes go alone even when marked instanced, because each needs its own place
        // in the far to near order.
        if (r->instanced && !transparent) {
            groups[{gpu, r->material->doubleSided, mesh->id()}].push_back(placed);
        } else {
            float dist = engine::distance(r->object().position(), view.eye);
            singles.push_back(
                {gpu, mesh->id(), placed, r->material->doubleSided, transparent, dist});
        }
    }
    auto add = [&f](const Placed& p) {
        f.instances.push_back(p.data);
        f.pixelsPerUnit.push_back(p.perUnit);
        f.pixelsPerTurn.push_back(p.perTurn);
    };
    for (auto& [key, list] : groups) {
        // The start index is read before the group's instances are added, so each batch covers one
        // unbroken run.
        f.batches.push_back({std::get<0>(key), std::get<2>(key), f.instances.size(),
                             static_cast<int>(list.size()), std::get<1>(key), false, 0});
        for (const Placed& p : list) add(p);
    }
    // Opaque near to far, so hidden surfaces fail the depth test before
    // they are shaded; see-through far to near, so they blend right.
    std::stable_sort(singles.begin(), singles.end(), [](const Single& a, const Single& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        return a.transparent ? a.distance > b.distance : a.distance < b.distance;
    });
    for (auto& s : singles) {
        f.batches.push_back(
            {s.mesh, s.meshId, f.instances.size(), 1, s.doubleSided, s.transparent, s.distance});
        add(s.placed);
    }
    for (const Batch& b : f.batches) {
        // Thirty instanced copies in one group and two singles count as 3 calls and 32 instances.
        ++stats.drawCalls;
        stats.instances += b.count;
    }
    return stats;
}

bool ScenePass::same(const Frame& a, const Frame& b, float pixels) {
    // Equal sizes are settled first, as the loops below index both frames by one counter.
    if (a.hasView != b.hasView || a.instances.size() != b.instances.size() ||
        a.batches.size() != b.batches.size())
        return false;
    if (!a.hasView) return true;
    if (a.viewProj != b.viewProj) return false;
    for (size_t i = 0; i < a.batches.size(); ++i) {
        const Batch &x = a.batches[i], &y = b.batches[i];
        // The id is compared as well as the pointer, since a new GpuMesh may be given a freed
        // one's address.
        if (x.mesh != y.mesh || x.meshId != y.meshId || x.first != y.first || x.count != y.count ||
            x.doubleSided != y.doubleSided || x.transparent != y.transparent)
            return false;
    }
    if (pixels <= 0)
        return std::memcmp(a.instances.data(), b.instances.data(),
                           a.instances.size() * sizeof(InstanceData)) == 0;
    for (size_t i = 0; i < a.instances.size(); ++i) {
        const InstanceData &x = a.instances[i], &y = b.instances[i];
        // Colour, glow, finish and picture exactly; the placement to within
        // a fraction of a pixel, so a heap that settles by a hair is not drawn again.
        if (std::memcmp(x.color, y.color, sizeof x.color) != 0 ||
            std::memcmp(x.emissive, y.emissive, sizeof x.emissive) != 0 ||
            std::memcmp(x.params, y.params, sizeof x.params) != 0)
            return false;
        // In the column-major matrix, entries 0 to 11 hold the turned and scaled axes and 12 to 15
        // the position.
        float moved = 0, turned = 0;
        for (int k = 0; k < 12; ++k) turned = std::max(turned, std::fabs(x.model[k] - y.model[k]));
        for (int k = 12; k < 16; ++k) moved = std::max(moved, std::fabs(x.model[k] - y.model[k]));
        // The larger scale of the two frames counts, so a mesh coming nearer is judged strictly.
        // At 72 pixels per unit and a limit of 0.25, a shift of 0.003 is 0.216 pixels and passes;
        // 0.004 is 0.288 and does not.
        const float perUnit = std::max(a.pixelsPerUnit[i], b.pixelsPerUnit[i]);
        const float perTurn = std::max(a.pixelsPerTurn[i], b.pixelsPerTurn[i]);
        if (moved * perUnit > pixels || turned * perTurn > pixels) return false;
    }
    return true;
}

void ScenePass::submit(const Frame& f, PictureArray& pictures, const PixelBox* box, int frameWidth,
                       int frameHeight) {
    if (!f.hasView) return;
    const std::vector<InstanceData>* instances = &f.instances;
    const std::vector<Batch>* batches = &f.batches;
    // Copies the reached instances into a compact list and points each batch at its new run,
    // keeping the draw order. If the box meets two of a batch of five and none of the next three,
    // one batch remains, from 0 with count 2.
    if (box) {
        kept_.clear();
        keptBatches_.clear();
        for (const Batch& b : f.batches) {
            Batch k = b;
            k.first = kept_.size();
            k.count = 0;
            for (size_t i = b.first; i < b.first + static_cast<size_t>(b.count); ++i)
                if (DirtyArea::reaches(f, i, *box, frameWidth, frameHeight)) {
                    kept_.push_back(f.instances[i]);
                    ++k.count;
                }
            if (k.count > 0) keptBatches_.push_back(k);
        }
        instances = &kept_;
        batches = &keptBatches_;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances->size() * sizeof(InstanceData);
    // Grows to at least double, so a slowly growing scene seldom reallocates: from 1000 bytes, a
    // need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances->data());

    program_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniform3f(uCameraPos_, f.eye.x, f.eye.y, f.eye.z);
    // Lights ride with the camera: a warm key from above left behind the
    // viewer and a cool fill from the right, so every shot is lit alike.
    engine::Vec3 key = f.rotation.rotate(engine::Vec3{-0.45f, 0.8f, -0.55f}.normalized());
    engine::Vec3 fill = f.rotation.rotate(engine::Vec3{0.7f, 0.25f, -0.45f}.normalized());
    glUniform3f(uKeyDir_, key.x, key.y, key.z);
    glUniform3f(uKeyColor_, 3.4f, 3.2f, 2.9f);
    glUniform3f(uFillDir_, fill.x, fill.y, fill.z);
    glUniform3f(uFillColor_, 0.55f, 0.65f, 0.9f);
    // Sampler unit 0 has to match the GL_TEXTURE0 bound next.
    glUniform1i(uPictures_, 0);
    pictures.bind(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind their front faces counter-clockwise about their normals in
    // a y-up, z-ahead world seen with +x to the right, which turns clockwise
    // on screen.
    glFrontFace(GL_CW);
    for (const Batch& b : *batches) {
        if (b.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        if (b.transparent) {
            glEnable(GL_BLEND);
            // The source colour is added unscaled, so the shader must output it already multiplied
            // by its alpha.
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // See-through surfaces are still tested against opaque depth but write none, so they
            // cannot hide one another.
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        b.mesh->draw(instanceBuffer_, b.first, b.count);
    }
    // Depth writes must come back on after a see-through batch, or a later depth clear would do
    // nothing. The depth test itself stays enabled.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace tombola::render
