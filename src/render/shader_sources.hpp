#pragma once
// The renderer's GLSL, without version lines (see GlProgram). Kept to what
// GLSL 3.30 core and GLSL ES 3.00 both accept: explicit attribute and output
// locations, no implicit int/float conversions, precision set by the header.

namespace tombola::render::shaders {

// Lit meshes, drawn instanced: per instance a placement matrix, a colour, an
// emissive colour with the metallic amount, and roughness with the picture layer.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;

// Flat interface quads: rounded panels, pictures, texts, the backdrop.
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace tombola::render::shaders
