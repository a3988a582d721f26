/*
 * Holds the store's item lists, its position in them and the panels it switches. AllWeapons,
 * AllWeapon3DMesh and WeaponInfo share one item index, and the length of AllWeapons decides which
 * indices are valid. Browsing moves currentWeaponindex without changing what is equipped.
 */
#pragma once
// The item store of the template levels: pages through the items, buys one with coins and
// equips it as "SlectedWeaponIndex".
#include <string>

#include "menus/Weapon.h"
#include "platform/Component.h"
#include "platform/ui/Text.h"

namespace hb {

class Store : public Component {
public:
    static inline Ref<Store> share;
    Array<Weapon> AllWeapons;
    Array<Ref<GameObject>> AllWeapon3DMesh;
    Array<int> unlockedWeaponIndexs;
    int currentWeaponindex = 0;
    // Goes up by one per purchase as far as the last index; the saved flag of each item, not this
    // number, decides what is unlocked.
    int unlockedweaponsIndex = 0;
    // The equipped item, set by start and EquipButtonClick.
    int CurrentSelected = 0;
    Ref<GameObject> ConfirmPurchasepanel;
    Ref<Text> WeaponPrice;
    Ref<GameObject> BuyButton;
    Ref<GameObject> EquipedButton;
    Array<Ref<GameObject>> WeaponInfo;
    Ref<GameObject> Currentpanel;
    Ref<GameObject> PrevPanel;
    Ref<GameObject> NextPanel;

    void awake() override;
    void start() override;
    void update() override;

    void NextWeaponBtnClick();
    void PreviousWeaponBtnClick();
    void PurchaseBtnClick();
    void PurchaseYes();
    void PurchaseCancel();
    void EquipButtonClick();
    void BackBtnClick();
    void weaponIndex(int index);
    void UnlockedWeapons();
    void WeaponShow(int Index);
    void UpdateWeaponInfo(int Index);

    static void describe(Describer<Store>& d);

private:
    bool itemExists(int i, const char* what) const;
};

}  // namespace hb
