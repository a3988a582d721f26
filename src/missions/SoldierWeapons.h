#pragma once
// What the played soldier carries and fires: the weapon of the player chosen in the item store
// from the start, and the SMG, RPG and remote bomb once picked up. The shot flies from the
// camera through the cross-hair and hits the first collider a ray meets; what it hits takes
// damage if it has hit points. A magazine empties and is reloaded from the spare rounds.
// Grenades and health kits come from the item store's saved counts and spend them.
//
// Keys: mouse button or controller trigger fires (while the game holds the pointer), R
// reloads, 1-5 or Tab choose the weapon, G throws a grenade, H uses a health kit, E plants and
// sets off the remote bomb; the on-screen buttons call the same operations.
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Text;

enum class WeaponKind { Rifle = 0, Sniper = 1, SMG = 2, RPG = 3, Bomb = 4 };

class SoldierWeapons : public Component {
public:
    int StartWeapon = 0;   // the weapon this player object carries from the store
    int CurrentWeapon = 0;
    Array<int> Owned;      // per WeaponKind, 1 when carried
    Array<int> Rounds;     // in the magazine
    Array<int> Reserve;    // spare rounds
    bool Reloading = false;
    int ShotsFired = 0;
    int Hits = 0;                // shots that met something with hit points
    std::string LastHit;         // the path of what the last shot met, "" for nothing
    bool BombPlanted = false;
    int GrenadesThrown = 0;
    float GrenadeRange = 14;     // metres a grenade flies before it lands
    Ref<Text> AmmoText;          // "12 / 60"
    Ref<Text> WeaponText;        // the weapon's name
    Ref<Text> HealthText;        // the soldier's health
    Ref<Text> GrenadeText;       // grenades left
    Ref<Text> KitText;           // health kits left
    Ref<GameObject> PlantedBombObject;  // the bomb on its target once planted

    static inline bool touchFire = false;  // the on-screen fire button held

    static const char* weaponName(int kind);

    void awake() override;
    void update() override;

    void FireOnce();
    void HoldFire(bool held) { touchFire = held; }
    void Reload();
    void SelectWeapon(int kind);
    void NextWeapon();
    void ThrowGrenade();
    void UseHealthKit();
    void UseBomb();
    // A pickup hands over a weapon with some rounds (or adds rounds to one carried).
    void giveWeapon(int kind, int rounds);

    static void describe(Describer<SoldierWeapons>& d);

private:
    bool fire();
    void finishReload();
    void showHud();
    float cooldown_ = 0;
    float reloadLeft_ = 0;
};

}  // namespace hb
