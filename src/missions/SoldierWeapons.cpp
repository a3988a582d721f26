/*
 * Runs the soldier's arsenal: ammunition per weapon, shots, reloads, the remote bomb, grenades and
 * health kits. update() advances the timers first, then turns input into calls to the public
 * operations. A trigger pull passes through FireOnce() for the rate limit and fire() for the ray,
 * and damage is handed to Hitpoints. CurrentWeapon indexes kWeapons and the Owned, Rounds and
 * Reserve arrays alike, so awake() has to size those arrays before the other operations run.
 * Operations that change ammunition or selection end in showHud(), which rewrites the labels from
 * the present state.
 */
#include "missions/SoldierWeapons.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "level/GamePlayUIController.h"
#include "menus/StoreController.h"
#include "missions/ArmouredTarget.h"
#include "missions/BlastFlash.h"
#include "missions/Hitpoints.h"
#include "shared/ShooterLayers.h"
#include "missions/SoldierMovement.h"
#include "missions/ShotTracer.h"
#include "missions/ThrownGrenade.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {

// One row of fixed figures per weapon; what changes in play is kept in the component's arrays.
struct WeaponSpec {
    const char* name;
    int magazine;
    int reserve;       // spare rounds it comes with
    float damage;
    float interval;    // seconds between shots
    float range;
    float reloadTime;
    DamageKind kind;
    float blastRadius;  // 0: a bullet
};

// Row order must match the values of WeaponKind, because CurrentWeapon is cast to that enum and
// also used as the index here. The bomb has no range or reload time since UseBomb() places it
// without a ray.
constexpr std::array<WeaponSpec, 5> kWeapons = {{
    {"Rifle", 30, 120, 34, 0.12f, 90, 1.5f, DamageKind::Bullet, 0},
    {"Sniper", 5, 30, 100, 0.9f, 160, 2.0f, DamageKind::Bullet, 0},
    {"SMG", 40, 160, 26, 0.07f, 60, 1.3f, DamageKind::Bullet, 0},
    {"RPG", 1, 4, 60, 1.0f, 140, 2.0f, DamageKind::Rocket, 3.5f},
    {"Remote bomb", 1, 0, 300, 0.5f, 0, 0, DamageKind::Bomb, 6.0f},
}};
constexpr int kWeaponCount = static_cast<int>(kWeapons.size());
constexpr float kPlantReach = 4.0f;  // metres from a target a bomb can be planted

// Guards spec(), which indexes without a bounds check: a negative kind cast to size_t would become
// a huge index.
bool valid(int kind) { return kind >= 0 && kind < kWeaponCount; }
const WeaponSpec& spec(int kind) { return kWeapons[static_cast<std::size_t>(kind)]; }

}  // namespace

const char* SoldierWeapons::weaponName(int kind) { return valid(kind) ? spec(kind).name : "?"; }

// Sizes the arrays before giveWeapon() touches them. An invalid StartWeapon is replaced by 0
// first, as spec(StartWeapon) is read to find the spare rounds.
void SoldierWeapons::awake() {
    Owned = Array<int>(std::vector<int>(kWeaponCount, 0));
    Rounds = Array<int>(std::vector<int>(kWeaponCount, 0));
    Reserve = Array<int>(std::vector<int>(kWeaponCount, 0));
    if (!valid(StartWeapon)) {
        Log::error(fmt::format("SoldierWeapons on '{}': StartWeapon {} is no weapon (0 to {}); it carries the rifle",
                               gameObject().path(), StartWeapon, kWeaponCount - 1));
        StartWeapon = 0;
    }
    giveWeapon(StartWeapon, spec(StartWeapon).reserve);
    CurrentWeapon = StartWeapon;
}

// A weapon not yet carried gets a full magazine plus `rounds` as its reserve and is taken in hand;
// one already carried gains reserve and the selection stays. An SMG picked up with 80 shows 40 /
// 80, and a second such pickup makes it 40 / 160. Negative rounds count as zero.
void SoldierWeapons::giveWeapon(int kind, int rounds) {
    if (!valid(kind)) {
        Log::error(fmt::format("SoldierWeapons: weapon {} does not exist (0 to {})", kind, kWeaponCount - 1));
        return;
    }
    // Read before Owned is set, or each pickup would look like a repeat and the magazine would
    // stay empty.
    const bool fresh = Owned[kind] == 0;
    Owned[kind] = 1;
    if (fresh) {
        Rounds[kind] = spec(kind).magazine;
        Reserve[kind] = std::max(0, rounds);
        SelectWeapon(kind);
    } else {
        Reserve[kind] += std::max(0, rounds);
    }
    Log::info(fmt::format("Picked up {}", spec(kind).name));
    showHud();
}

void SoldierWeapons::SelectWeapon(int kind) {
    if (!valid(kind) || Owned[kind] == 0) return;
    CurrentWeapon = kind;
    // Switching abandons a reload without moving any rounds. finishReload() fills whatever
    // CurrentWeapon names, so a reload left running would load the wrong weapon. cooldown_ is
    // kept, so changing weapons does not shorten the wait after a shot.
    Reloading = false;
    showHud();
}

void SoldierWeapons::NextWeapon() {
    // Starts one past the current weapon and wraps round: from 3 it tries 4, 0, 1, 2 and then 3
    // itself. With nothing else carried the last step selects the same weapon again.
    for (int k = 1; k <= kWeaponCount; ++k) {
        const int w = (CurrentWeapon + k) % kWeaponCount;
        if (Owned[w] != 0) {
            SelectWeapon(w);
            return;
        }
    }
}

void SoldierWeapons::sound(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    if (AudioSource* voice = getComponent<AudioSource>()) voice->playOneShot(clip);
}

void SoldierWeapons::Reload() {
    const WeaponSpec& w = spec(CurrentWeapon);
    // Refusing while already reloading keeps repeated presses from restarting the timer. No rounds
    // move here; update() calls finishReload() when the time is up.
    if (Reloading || Reserve[CurrentWeapon] <= 0 || Rounds[CurrentWeapon] >= w.magazine) return;
    Reloading = true;
    reloadLeft_ = w.reloadTime;
    sound(ReloadSound);
    showHud();
}

// Moves rounds from reserve to magazine, limited by what is left: a rifle at 12 / 10 wants 18,
// takes 10 and ends at 22 / 0.
void SoldierWeapons::finishReload() {
    const int want = spec(CurrentWeapon).magazine - Rounds[CurrentWeapon];
    const int take = std::min(want, Reserve[CurrentWeapon]);
    Rounds[CurrentWeapon] += take;
    Reserve[CurrentWeapon] -= take;
    Reloading = false;
    showHud();
}

void SoldierWeapons::FireOnce() {
    if (!SoldierMovement::fightOn()) return;
    if (cooldown_ > 0) return;
    // The wait starts only when fire() returns true, so a pull that merely starts a reload costs
    // no interval. The interval is looked up after the shot, when setting off a bomb may already
    // have changed CurrentWeapon.
    if (fire()) cooldown_ = spec(CurrentWeapon).interval;
}

// One shot along the camera's line through the cross-hair. True when a round left the barrel.
bool SoldierWeapons::fire() {
    if (static_cast<WeaponKind>(CurrentWeapon) == WeaponKind::Bomb) {
        UseBomb();
        return true;
    }
    if (Reloading) return false;
    // An empty magazine turns the pull into a reload request, which Reload() ignores when there is
    // no reserve.
    if (Rounds[CurrentWeapon] <= 0) {
        Reload();
        return false;
    }
    // Checked before the round is taken, so without a main camera no ammunition is spent.
    Camera* eye = Camera::main();
    if (!eye) return false;
    const WeaponSpec& w = spec(CurrentWeapon);
    --Rounds[CurrentWeapon];
    ++ShotsFired;
    SinceShot = 0;
    switch (static_cast<WeaponKind>(CurrentWeapon)) {
        case WeaponKind::Sniper: sound(SniperSound); break;
        case WeaponKind::SMG: sound(SmgSound); break;
        case WeaponKind::RPG: sound(RocketSound); break;
        default: sound(RifleSound); break;
    }
    // The ray starts at the camera rather than the gun so that it follows the cross-hair; the
    // muzzle point below serves only the drawn streak.
    const Vec3 from = eye->transform().position();
    const Vec3 dir = eye->transform().forward();
    RaycastHit hit;
    LastHit.clear();
    const bool met = Physics::raycast(from, dir, w.range, hit, shooter::kAllButPlayer);
    // The streak starts at the soldier's gun, level with the shoulder, and ends where the shot went.
    const Vec3 muzzle = transform().position() + transform().right() * 0.35f + Vec3(0, 0.3f, 0) +
                        transform().forward() * 0.9f;
    // Without a hit the streak runs to the end of the weapon's range on the camera's line, 90
    // metres out for the rifle.
    ShotTracer::spawn(muzzle, met ? hit.point : from + dir * w.range,
                      w.kind == DamageKind::Rocket ? Color{1, 0.6f, 0.2f, 1} : Color{1, 0.92f, 0.6f, 1});
    if (met) {
        GameObject& struck = hit.collider->gameObject();
        LastHit = struck.path();
        // Searches upward because the collider may sit on a child of the object that holds the hit
        // points.
        if (Hitpoints* target = struck.getComponentInParent<Hitpoints>()) {
            ++Hits;
            target->takeDamage(w.damage, w.kind);
        }
        // A rocket deals its direct damage above and then a blast at the same point. One that
        // meets nothing within range makes no blast. Hits counts the direct hit, not those caught
        // in the blast.
        if (w.blastRadius > 0) {
            BlastFlash::spawn(hit.point, w.blastRadius, BlastSound);
            Hitpoints::blast(hit.point, w.blastRadius, w.damage, w.kind, &gameObject());
        }
    }
    // Starts the reload with the last round instead of waiting for another pull. With a magazine
    // of one, the RPG does this after each shot while it has spares: 1 / 4 becomes 0 / 4, then 1 /
    // 3.
    if (Rounds[CurrentWeapon] == 0 && Reserve[CurrentWeapon] > 0) Reload();
    showHud();
    return true;
}

// The bomb: planted on the nearest tank or bunker within reach, then set off from anywhere.
void SoldierWeapons::UseBomb() {
    if (!SoldierMovement::fightOn() || Owned[static_cast<int>(WeaponKind::Bomb)] == 0) return;
    // The first successful call plants and the next one detonates; BombPlanted tells the two
    // apart.
    if (BombPlanted) {
        GameObject* bomb = PlantedBombObject.tryGet();
        const Vec3 where = bomb ? bomb->transform.position() : transform().position();
        BlastFlash::spawn(where, spec(4).blastRadius, BlastSound);
        Hitpoints::blast(where, spec(4).blastRadius, spec(4).damage, DamageKind::Bomb, &gameObject());
        if (bomb) destroy(*bomb);
        BombPlanted = false;
        // Cleared before NextWeapon() so that the cycle cannot land on the spent bomb. A later
        // pickup then counts as fresh again.
        Owned[static_cast<int>(WeaponKind::Bomb)] = 0;
        Log::info("Remote bomb set off");
        NextWeapon();
        showHud();
        return;
    }
    ArmouredTarget* nearest = nullptr;
    // Starting at the reach instead of infinity rejects distant targets in the same comparison
    // that finds the nearest.
    float best = kPlantReach;
    for (ArmouredTarget* t : findObjectsOfType<ArmouredTarget>()) {
        Vec3 d = t->transform().position() - transform().position();
        // Height is ignored and the target's Size is taken off, giving the distance to its edge:
        // 5.5 metres from the middle of a target of Size 2 is 3.5, within reach.
        d.y = 0;
        const float dist = glm::length(d) - t->Size;
        if (dist <= best && !t->Destroyed) {
            best = dist;
            nearest = t;
        }
    }
    if (!nearest) {
        Log::info("Remote bomb: no tank or bunker near enough to plant it on");
        return;
    }
    GameObject& bomb = createObject("RemoteBomb");
    // As a child of the target the bomb moves with it, so the blast happens where the target is at
    // that time.
    bomb.transform.setParent(&nearest->transform(), false);
    bomb.transform.localPosition = {0, 1.6f, 0};
    bomb.transform.localScale = {0.4f, 0.25f, 0.4f};
    auto& look = bomb.addComponent<MeshRenderer>();
    look.mesh = "box";
    look.material.color = Color{0.85f, 0.1f, 0.1f, 1};
    look.material.unlit = true;
    PlantedBombObject = &bomb;
    BombPlanted = true;
    Log::info("Remote bomb planted on " + nearest->gameObject().name);
    showHud();
}

void SoldierWeapons::ThrowGrenade() {
    if (!SoldierMovement::fightOn()) return;
    StoreController* store = StoreController::Instance.tryGet();
    const int left = Prefs::getInt("TotalGernades");
    if (left <= 0) {
        Log::info("No grenades left");
        return;
    }
    // The store, when present, does the spending itself; otherwise the saved count is lowered
    // here. The odd spelling of the key must stay, as showHud() reads the same one.
    if (store) store->ConsumeGernades(1);
    else Prefs::setInt("TotalGernades", left - 1);
    ++GrenadesThrown;
    // It flies along the heading and lands short of the first wall in the way.
    Vec3 ahead = transform().forward();
    const Vec3 from = transform().position() + Vec3(0, 0.5f, 0);
    // Full range unless a wall is nearer, then 0.3 metres short of it but at least half a metre: a
    // wall at 5 gives 4.7.
    float reach = GrenadeRange;
    RaycastHit hit;
    if (Physics::raycast(from, ahead, GrenadeRange, hit, shooter::kAllButPlayer)) reach = std::max(0.5f, hit.distance - 0.3f);
    ThrownGrenade::launch(from, from + ahead * reach, gameObject()).getComponent<ThrownGrenade>()->BlastSound =
        BlastSound;
    showHud();
}

void SoldierWeapons::UseHealthKit() {
    if (!SoldierMovement::fightOn()) return;
    Hitpoints* hp = getComponent<Hitpoints>();
    // Tested before the count is touched, so a kit is not spent on a dead or fully healthy
    // soldier.
    if (!hp || hp->dead() || hp->Health >= hp->MaxHealth) return;
    if (Prefs::getInt("HealthBoxes") <= 0) {
        Log::info("No health kits left");
        return;
    }
    if (StoreController* store = StoreController::Instance.tryGet()) store->ConsumeHealthBoxes(1);
    else Prefs::setInt("HealthBoxes", Prefs::getInt("HealthBoxes") - 1);
    hp->heal();
    Log::info("Health kit used");
    showHud();
}

void SoldierWeapons::update() {
    // The timers run ahead of the check below, so a reload under way also completes when this
    // soldier takes no input.
    if (cooldown_ > 0) cooldown_ -= Time::deltaTime();
    SinceShot += Time::deltaTime();
    if (Reloading) {
        reloadLeft_ -= Time::deltaTime();
        if (reloadLeft_ <= 0) finishReload();
    }
    if (SoldierMovement::current.tryGet() != getComponent<SoldierMovement>() || !SoldierMovement::fightOn()) {
        showHud();
        return;
    }
    const bool trigger = touchFire || (Input::pointerCaptured() && Input::getButton("Fire1"));
    // Called each frame while the trigger is held, with cooldown_ setting the rate of fire. The
    // bomb is left out because a held trigger would plant it and set it off half a second later.
    if (trigger && static_cast<WeaponKind>(CurrentWeapon) != WeaponKind::Bomb) FireOnce();
    if (Input::getKeyDown(Key::R)) Reload();
    if (Input::getKeyDown(Key::Tab)) NextWeapon();
    // Key order follows the weapon indices, and the loop needs one key for each row of kWeapons.
    const std::array<Key, 5> choose = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5};
    for (int k = 0; k < kWeaponCount; ++k)
        if (Input::getKeyDown(choose[static_cast<std::size_t>(k)])) SelectWeapon(k);
    if (Input::getKeyDown(Key::G)) ThrowGrenade();
    if (Input::getKeyDown(Key::H)) UseHealthKit();
    if (Input::getKeyDown(Key::E)) UseBomb();
    showHud();
}

void SoldierWeapons::showHud() {
    // Keeps a soldier on an inactive object from writing to the labels.
    if (!gameObject().activeInHierarchy()) return;
    if (Text* t = AmmoText.tryGet()) {
        t->text = static_cast<WeaponKind>(CurrentWeapon) == WeaponKind::Bomb
                      ? std::string(BombPlanted ? "planted" : "1")
                  : Reloading ? std::string("reloading")
                              : fmt::format("{} / {}", Rounds[CurrentWeapon], Reserve[CurrentWeapon]);
    }
    if (Text* t = WeaponText.tryGet()) t->text = spec(CurrentWeapon).name;
    // Rounded up, so a soldier with 0.4 health left reads 1 and not 0.
    if (Text* t = HealthText.tryGet())
        if (Hitpoints* hp = getComponent<Hitpoints>()) t->text = fmt::format("{}", static_cast<int>(std::ceil(hp->Health)));
    // The item store's balances in memory when it is there: the saved counts are not read every frame.
    const StoreController* store = StoreController::Instance.tryGet();
    if (Text* t = GrenadeText.tryGet())
        t->text = fmt::format("{}", store ? store->TotalGernades : Prefs::getInt("TotalGernades"));
    if (Text* t = KitText.tryGet())
        t->text = fmt::format("{}", store ? store->TotalHealthPackets : Prefs::getInt("HealthBoxes"));
}

void SoldierWeapons::describe(Describer<SoldierWeapons>& d) {
    d.field("StartWeapon", &SoldierWeapons::StartWeapon);
    // Registered through shared() because touchFire is static, one value for all soldiers, unlike
    // the fields around it.
    d.shared("touchFire", &SoldierWeapons::touchFire);
    d.field("CurrentWeapon", &SoldierWeapons::CurrentWeapon);
    d.field("Owned", &SoldierWeapons::Owned);
    d.field("Rounds", &SoldierWeapons::Rounds);
    d.field("Reserve", &SoldierWeapons::Reserve);
    d.field("Reloading", &SoldierWeapons::Reloading);
    d.field("ShotsFired", &SoldierWeapons::ShotsFired);
    d.field("Hits", &SoldierWeapons::Hits);
    d.field("LastHit", &SoldierWeapons::LastHit);
    d.field("BombPlanted", &SoldierWeapons::BombPlanted);
    d.field("GrenadesThrown", &SoldierWeapons::GrenadesThrown);
    d.field("GrenadeRange", &SoldierWeapons::GrenadeRange);
    d.field("AmmoText", &SoldierWeapons::AmmoText);
    d.field("WeaponText", &SoldierWeapons::WeaponText);
    d.field("HealthText", &SoldierWeapons::HealthText);
    d.field("GrenadeText", &SoldierWeapons::GrenadeText);
    d.field("KitText", &SoldierWeapons::KitText);
    d.field("PlantedBombObject", &SoldierWeapons::PlantedBombObject);
    d.field("SinceShot", &SoldierWeapons::SinceShot);
    d.field("RifleSound", &SoldierWeapons::RifleSound);
    d.field("SniperSound", &SoldierWeapons::SniperSound);
    d.field("SmgSound", &SoldierWeapons::SmgSound);
    d.field("RocketSound", &SoldierWeapons::RocketSound);
    d.field("ReloadSound", &SoldierWeapons::ReloadSound);
    d.field("BlastSound", &SoldierWeapons::BlastSound);
    d.op("FireOnce", &SoldierWeapons::FireOnce);
    d.op("HoldFire", &SoldierWeapons::HoldFire);
    d.op("Reload", &SoldierWeapons::Reload);
    d.op("SelectWeapon", &SoldierWeapons::SelectWeapon);
    d.op("NextWeapon", &SoldierWeapons::NextWeapon);
    d.op("ThrowGrenade", &SoldierWeapons::ThrowGrenade);
    d.op("UseHealthKit", &SoldierWeapons::UseHealthKit);
    d.op("UseBomb", &SoldierWeapons::UseBomb);
}
HB_COMPONENT(SoldierWeapons);

}  // namespace hb
