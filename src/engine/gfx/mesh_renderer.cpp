/*
 * Approves drawing only when visible, holding both assets, active and enabled.
 */
#include "engine/gfx/mesh_renderer.hpp"

#include "engine/core/object.hpp"

namespace tombola::engine {

bool MeshRenderer::drawn() const { return visible && mesh && material && isActiveAndEnabled(); }

}  // namespace tombola::engine
