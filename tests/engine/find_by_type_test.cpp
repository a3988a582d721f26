// Searches by component type keep what they found between calls: they must still see every
// component and object that comes, goes, wakes or sleeps, in the order of the objects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "support/WorldFixture.h"

namespace hb {
namespace {

class Beacon : public Component {};
class Lamp : public Beacon {};  // a kind of beacon: found by a search for beacons
class Crate : public Component {};

std::string names(const std::vector<Beacon*>& found) {
    std::string out;
    for (const Beacon* b : found) out += (out.empty() ? "" : " ") + b->gameObject().name;
    return out;
}

class FindByType : public test::WorldFixture {};

TEST_F(FindByType, SeesEveryChangeOfTheSceneInObjectOrder) {
    GameObject& a = world.create("a");
    GameObject& b = world.create("b");
    GameObject& c = world.create("c");
    Beacon& onA = a.addComponent<Beacon>();
    c.addComponent<Lamp>();
    b.addComponent<Crate>();
    GameObject* d = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* active;  // names found among the active and enabled
        const char* all;     // names found with the inactive included
        std::size_t crates;  // another type's search, kept beside it
    };
    const Step steps[] = {
        {"as made", [] {}, "a c", "a c", 1},
        {"a beacon added to an older object comes in that object's place",
         [&] { b.addComponent<Beacon>(); }, "a b c", "a b c", 1},
        {"a destroyed component stays to the end of the frame", [&] { destroy(onA); }, "a b c", "a b c", 1},
        {"and is gone after it", [&] { frames(1); }, "b c", "b c", 1},
        {"an object destroyed and another made in one frame",
         [&] {
             destroy(b);
             d = &world.create("d");
             d->addComponent<Beacon>();
             frames(1);
         },
         "c d", "c d", 0},
        {"an object switched off", [&] { c.setActive(false); }, "d", "c d", 0},
        {"a component switched off", [&] { d->getComponent<Beacon>()->setEnabled(false); }, "", "c d", 0},
        {"both back on", [&] {
             c.setActive(true);
             d->getComponent<Beacon>()->setEnabled(true);
         },
         "c d", "c d", 0},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(names(findObjectsOfType<Beacon>()), s.active) << s.what;
        EXPECT_EQ(names(findObjectsOfType<Beacon>(true)), s.all) << s.what;
        const Beacon* first = findObjectOfType<Beacon>();
        const std::string firstName = first ? first->gameObject().name : "";
        EXPECT_EQ(firstName, std::string(s.active).substr(0, std::string(s.active).find(' '))) << s.what;
        EXPECT_EQ(findObjectsOfType<Crate>().size(), s.crates) << s.what;
    }
}

}  // namespace
}  // namespace hb
