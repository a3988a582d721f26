/*
 * Applies the paint index saved under paintKey to a vehicle's material and lets the shop arrows
 * change it. The saved index is the shared state: awake paints from it, onEnable names it on the
 * label, and stepPaint rewrites it together with colour and label.
 */
#include "menus/ChangeMaterialOfTruck.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

namespace hb {

void ChangeMaterialOfTruck::awake() {
    // The paint goes on the body: windows, tyres and lamps keep their own colours.
    if (MeshRenderer* body = TruckMaterial.tryGet()) body->material.bodyPaint = true;
    // The index is checked before use, since a saved value can lie outside this object's list; the
    // material then keeps its colour.
    const int i = Prefs::getInt(paintKey);
    if (i < 0 || i >= Trucktextues.length()) {
        Log::warning(fmt::format("{}: no truck paint {} ({} paints); the material stays as it is", gameObject().path(),
                                 i, Trucktextues.length()));
        return;
    }
    TruckMaterial->material.setColor("_Color", Trucktextues[i]);
}

void ChangeMaterialOfTruck::onEnable() {
    if (paintLabel) showName(Prefs::getInt(paintKey));
}

void ChangeMaterialOfTruck::NextPaint() { stepPaint(1); }
void ChangeMaterialOfTruck::PreviousPaint() { stepPaint(-1); }

void ChangeMaterialOfTruck::stepPaint(int step) {
    if (!gameObject().activeInHierarchy() || Trucktextues.length() == 0) return;
    const int n = Trucktextues.length();
    // Adding n before the second remainder keeps a backward step from going negative: with 4
    // paints, -1 from 0 gives (-1 + 4) % 4 = 3.
    int i = Prefs::getInt(paintKey);
    // A saved index outside the paints (an older save, a shorter list) starts again from the first.
    i = i < 0 || i >= n ? 0 : ((i + step) % n + n) % n;
    TruckMaterial->material.setColor("_Color", Trucktextues[i]);
    Prefs::setInt(paintKey, i);
    showName(i);
}

// Falls back to a one-based number when the index has no name: index 2 shows "Paint 3".
void ChangeMaterialOfTruck::showName(int index) {
    Text* label = paintLabel.tryGet();
    if (!label) return;
    label->text = index >= 0 && index < paintNames.length() ? paintNames[index] : fmt::format("Paint {}", index + 1);
}

void ChangeMaterialOfTruck::describe(Describer<ChangeMaterialOfTruck>& d) {
    d.field("Trucktextues", &ChangeMaterialOfTruck::Trucktextues);
    d.field("TruckMaterial", &ChangeMaterialOfTruck::TruckMaterial);
    d.field("paintKey", &ChangeMaterialOfTruck::paintKey);
    d.field("paintNames", &ChangeMaterialOfTruck::paintNames);
    d.field("paintLabel", &ChangeMaterialOfTruck::paintLabel);
    d.op("NextPaint", &ChangeMaterialOfTruck::NextPaint);
    d.op("PreviousPaint", &ChangeMaterialOfTruck::PreviousPaint);
}
HB_COMPONENT(ChangeMaterialOfTruck);

}  // namespace hb
