#pragma once
// The built-in shapes a MeshRenderer can name, unit-sized (see platform/Render.h for sizes).
#include <string>

#include "engine/render/MeshData.h"

namespace hb::engine::shapes {

MeshData box();
MeshData cylinder(int segments = 24);
MeshData sphere(int segments = 24, int rings = 16);
MeshData capsule(int segments = 24, int rings = 16);
MeshData plane();
MeshData arrow();
MeshData bayMarking();
MeshData wheel(int segments = 24);
MeshData chevron();
MeshData cone(int segments = 24);

// The shape by its scene name ("box", "cylinder", ...); false for an unknown name.
bool byName(const std::string& name, MeshData& out);
// The round shapes with fewer facets, for far away; false for shapes without such a variant.
bool coarseByName(const std::string& name, MeshData& out);

}  // namespace hb::engine::shapes
