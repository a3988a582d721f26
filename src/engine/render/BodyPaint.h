#pragma once
// A vehicle's paint on its body only. A model renderer whose material is the body's paint
// (`Material.bodyPaint`) puts its colour on the model's paint materials, those named "body…",
// in place of their own colour, and on the livery pictures ("livery…") where they show the
// body's colour, keeping their stripes and lettering; glass, trim, seats, lamps and tyres keep
// the colours the model gave them.
#include <cstdint>
#include <string>

#include "engine/model/Model.h"
#include "engine/render/FrameScene.h"

namespace hb::engine {

class MeshLibrary;

bool isBodyPaintMaterial(const std::string& name);
bool isLiveryMaterial(const std::string& name);

// The livery picture with `paint` where it shows its body colour (its most common colour, in
// any shade of it): each such texel takes the paint in the same shade.
ModelTexture repaintLivery(const ModelTexture& livery, Vec3 paint);

// Sets a model part's colour (and livery picture) for the renderer's paint `paint` (its colour
// times tint; the alpha still fades the whole part).
void paintBodyPart(DrawItem& item, const ModelMaterial& material, const Vec4& paint,
                   const std::shared_ptr<const Model>& model, MeshLibrary& meshes);

}  // namespace hb::engine
