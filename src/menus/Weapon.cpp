/*
 * Registers the fields of an item entry by name and makes it a record with no operations.
 */
#include "menus/Weapon.h"

#include "platform/GameObject.h"

namespace hb {

void Weapon::describe(Describer<Weapon>& d) {
    d.field("price", &Weapon::price);
    d.field("Locked", &Weapon::Locked);
    d.field("Selected", &Weapon::Selected);
    d.field("LockedTitle", &Weapon::LockedTitle);
    d.field("indexofweapon", &Weapon::indexofweapon);
}
HB_RECORD(Weapon);

}  // namespace hb
