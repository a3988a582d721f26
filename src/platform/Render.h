#pragma once
// What the game draws with: mesh renderers with their material, cameras and the sun light.
//
// A MeshRenderer draws one built-in shape (or the mesh of the MeshFilter beside it) at its
// object's world matrix while it is enabled and its object is active in the hierarchy. Built-in
// shapes are unit-sized and centred on the object, so the object's scale gives their size:
//   "box"        1 x 1 x 1 cube
//   "cylinder"   diameter 1, height 1, axis along Y
//   "sphere"     diameter 1
//   "capsule"    diameter 1, height 2, axis along Y
//   "plane"      1 x 1 square in XZ facing up
//   "arrow"      flat arrow in XZ pointing along +Z, 1 long, 0.6 wide, 0.1 thick
//   "baymarking" flat frame 1 x 1 in XZ with diagonal stripes across its far end
//   "wheel"      tyre with hub, diameter 1, width 0.4, axle along X
//   "chevron"    flat V in XZ pointing along +Z, 1 x 1, 0.1 thick
//   "cone"       traffic cone on a square foot, 1 high, 1 across the foot
//
// Or it draws part of a model made by the art pipeline: `model` names the .glb file from the
// assets folder ("models/coaches/p1.glb") and `node` the node whose meshes (with those of its
// child nodes) it draws, in the node's own frame at the object; an empty `node` draws the whole
// model. Child nodes that another renderer of the same model under the same top object names
// are left to that renderer, so a coach's body and its wheels, door and needles are drawn once
// each, every part at the object the game moves. A skinned model is posed by the Animator on its
// object or above: the clip named like the animator's current state plays (walk, idle, sitdown,
// sit), at rest when there is none. A scene naming a model that cannot be read, or a node the
// model does not have, is refused like any other broken scene.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace hb {

// Surface look of a renderer. The colour shown is `color` times the "_TintColor" colour.
struct Material {
    Color color = Color::white();
    Color tintColor = Color::white();
    // Drawn without light or shadow (signs, markers that must read at night and in shade).
    bool unlit = false;
    // "" plain, "grid" one-metre tiles in world space (ground), "road" asphalt with dashes
    // along local Z.
    std::string pattern;
    // Lies painted on another surface (stripes, bay markings, skid marks, road lines): drawn
    // pulled toward the camera so it never flickers through the surface under it.
    bool decal = false;
    // The colour is a vehicle's paint: on a model it colours the body only (the model's "body…"
    // materials, and the body colour of its "livery…" pictures) and leaves glass, trim, lamps and
    // tyres as the model made them.
    bool bodyPaint = false;

    // Named colour properties: "_Color" is the main colour, "_TintColor" the tint; other names
    // are kept and read back but do not change the look.
    void setColor(const std::string& property, const Color& c);
    Color getColor(const std::string& property) const;
    bool hasProperty(const std::string& property) const;

    static void describe(Describer<Material>& d);

private:
    std::map<std::string, Color> extra_;
};

// A triangle mesh built by the game (skid marks); positions in the object's space.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<int> triangles;  // three vertex indices per triangle

    void recalculateNormals();
    // Bumped by every change the renderer must upload again; call after editing the arrays.
    void markChanged() { ++version_; }
    unsigned version() const { return version_; }

private:
    unsigned version_ = 1;
};

// Holds the game-built mesh that the MeshRenderer on the same object draws.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    static void describe(Describer<MeshFilter>&) {}
};

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    Material material;
    bool castShadows = true;
    std::string model;  // .glb file from the assets folder; empty draws the built-in `mesh`
    std::string node;   // the model's node drawn; empty for the whole model

    static const std::vector<std::string>& builtInMeshes();
    static void describe(Describer<MeshRenderer>& d);
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    // Among the enabled cameras in active objects the one with the highest depth draws.
    float depth = 0;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view height in metres
    Color backgroundColor{0.55f, 0.7f, 0.9f, 1};
    // Clear to the background colour instead of drawing the sky.
    bool solidBackground = false;

    // The first enabled camera tagged "MainCamera" in an active object, or nullptr.
    static Camera* main();
    // The camera that draws the frame: highest depth among the enabled ones, or nullptr.
    static Camera* drawing();

    // Width over height of the last frame drawn (1.6 before any frame).
    static float aspect();
    static void setAspect(float a);
    // The far plane is brought in to `farLimit` when that is nearer (the draw distance).
    Mat4 projectionMatrix(float aspectRatio, float farLimit = 1e30f) const;
    // World to camera space, camera looking along -Z as OpenGL expects.
    Mat4 viewMatrix() const;
    // A world point in the viewport: x, y from 0 (bottom-left) to 1, z metres in front.
    Vec3 worldToViewportPoint(const Vec3& world) const;

    static void describe(Describer<Camera>& d);
};

// Numbered as level designers know them from other engines.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

// A light. The first directional one is the sun, shining along its object's forward direction;
// spot and point lights (lamps) light what lies within their `range` of their object, a spot
// only inside its cone round the forward direction. Lamps cast no shadows.
class Light : public Component {
public:
    LightType lightType = LightType::Directional;
    Color color{1, 0.96f, 0.88f, 1};
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.75f;  // 0 no darkening in shade, 1 no sunlight in shade
    // Light from the sky everywhere, as a fraction of the sky colour.
    float ambient = 0.5f;
    float range = 10;      // lamps: metres to where the light has faded out
    float spotAngle = 30;  // spots: full opening angle of the cone, degrees

    static void describe(Describer<Light>& d);
};

}  // namespace hb
