// A bus stop of a bus level with 20 passengers: the bus stands in the bay on the ground with
// its door open, and the passengers walk from along the kerb to the door and on to their seats
// through the walkway triggers, with the physics stepping throughout. Reports how many times
// faster than real time ten seconds of the stop are simulated.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "shared/LevelReports.h"
#include "missions/busFinderIncomplete.h"
#include "missions/gateManager.h"
#include "missions/indexChanger.h"
#include "missions/manController.h"
#include "missions/myWayPoints.h"
#include "missions/parkManager.h"
#include "missions/pleaseSit.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Passenger.h"
#include "support/TestWorld.h"

using namespace hb;

namespace {

constexpr int kPassengers = 20;
// Only turns the frame count into seconds for the result. The world advances by the frame length
// TestWorld uses, so the two must agree for the reported speed to hold.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 600;  // ten seconds of the stop

// `at` is in the parent's space, so everything hung on the bus shares its position and its 2
// degree heading.
GameObject& child(GameObject& parent, const std::string& name, Vec3 at) {
    GameObject& o = createObject(name);
    o.transform.setParent(&parent.transform, false);
    o.transform.localPosition = at;
    return o;
}

BoxCollider& trigger(GameObject& o, Vec3 size) {
    auto& c = o.addComponent<BoxCollider>();
    c.size = size;
    c.isTrigger = true;
    return c;
}

// Builds the stop; returns the bus.
GameObject& busStop() {

    GameObject& ground = createObject("Ground");
    ground.tag = "env";
    ground.transform.setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().size = {200, 1, 200};

    GameObject& bus = createObject("Bus");
    bus.tag = "Player";
    // Half the 3 m body height plus 0.1 m, so the bus starts just clear of the ground, whose top
    // is at y 0.
    bus.transform.setPosition({0, 1.6f, 0});
    bus.transform.setEulerAngles({0, 2, 0});
    bus.addComponent<BoxCollider>().size = {2.5f, 3, 12};
    bus.addComponent<Rigidbody>().mass = 12000;
    bus.addComponent<VehicleController>();
    GameObject& seats = child(child(bus, "Body", {}), "Seats", {});
    for (int s = 0; s < kPassengers; ++s) {
        // Two seats to a row, even numbers at x 0.6 and odd at -0.6; s / 2 is a whole-number
        // division that gives the row. Seat 0 is at z 4.5 and seat 19, in row 9, at 4.5 - 8.1 =
        // -3.6, so all stay inside the 12 m body.
        GameObject& seat = child(seats, "Seat" + std::to_string(s), {s % 2 ? -0.6f : 0.6f, 0, 4.5f - 0.9f * (s / 2)});
        trigger(seat, {0.5f, 2, 0.5f});
        seat.addComponent<pleaseSit>().seat = s;
    }
    for (int i = 1; i <= 4; ++i) child(bus, "Part" + std::to_string(i), {});
    child(bus, "ActionCamera", {}).setActive(false);
    auto& ways = bus.addComponent<myWayPoints>();
    // The first point is outside the body, whose side is at x 1.25, and the second is level with
    // it on the centre line. Their order here gives both the trigger's index and the place in
    // allWayPoints, so the two must stay in step.
    const Vec3 board[2] = {{3, 0, 5}, {0, 0, 5}};
    for (int i = 0; i < 2; ++i) {
        GameObject& p = child(bus, "Board" + std::to_string(i), board[i]);
        trigger(p, {0.6f, 3, 0.6f});
        auto& ic = p.addComponent<indexChanger>();
        ic.index = i;
        ic.myTag = "pick";
        p.setActive(false);
        ways.allWayPoints.push_back(&p);
    }

    GameObject& canvas = createObject("Controls");
    auto& group = canvas.addComponent<CanvasGroup>();
    GameObject& button = child(canvas, "DoorButton", {});
    auto& picture = button.addComponent<Image>();
    auto& gate = bus.addComponent<gateManager>();
    gate.driveCamera = &createObject("DriveCamera");
    gate.gateButton = &button;
    gate.backGateAnim = &bus.addComponent<Animator>();
    gate.sprte = Array<std::string>{"open", "closed"};
    gate.gateImage = &picture;
    gate.controlCanvas = &group;
    createObject("BusFinder").addComponent<busFinderIncomplete>().mGateManager = &gate;

    GameObject& bay = createObject("Stop");
    bay.transform.setPosition({0, 1.5f, 0});
    // Larger than the 2.5 by 12 m bus on every side, so the whole bus stands within the bay
    // despite its slight turn.
    trigger(bay, {8, 4, 16});
    bay.addComponent<MeshRenderer>();
    child(bay, "Sign", {});
    auto& stop = bay.addComponent<parkManager>();
    stop.driveCamera = gate.driveCamera;
    stop.maximumParkingOffset = 30;
    stop.secondMinimumParkingOffset = 150;
    stop.secondMaximumParkingOffset = 180;
    stop.busSpeed = 5;
    stop.gateButton = &button;
    stop.activeNext = &createObject("Next");
    stop.activeNext->setActive(false);

    // Waiting along the kerb, the farthest about 20 m from the door.
    for (int k = 0; k < kPassengers; ++k) {
        GameObject& man = createObject("Passenger" + std::to_string(k));
        // Three staggered columns, 1 m further back for each passenger: number 0 stands at x 4.5,
        // z 5 and number 19 at x 4.9, z -14.
        man.transform.setPosition({4.5f + 0.4f * (k % 3), 1.6f, 5 - 1.0f * k});
        test::makePassenger(man, k, stop, 1.5f);
    }
    // Must equal the number of passengers made above.
    stop.myPassanger = kPassengers;
    return bus;
}

// Each iteration needs a fresh stop, because a run leaves its passengers moved or seated.
// Building, settling and tearing down are kept out of the benchmark's time, and a separate clock
// around the same frames gives the speed ratio.
void BM_BusStopWithTwentyPassengers(benchmark::State& state) {
    double simulated = 0, wall = 0;
    int seated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that the world can be destroyed while timing is paused, not at the
        // end of the loop body after it has resumed.
        auto stopWorld = std::make_unique<test::TestWorld>();
        GameObject* bus = &busStop();
        // Set again in each iteration, as the bus belongs to that iteration's world.
        LevelReports::standIns().currentTruck = [bus] { return bus; };
        stopWorld->frames(70);  // parked, walkways found
        gateManager::instance->press();                      // the door opens
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        stopWorld->frames(kFrames);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        simulated += kFrames * kFrame;
        state.PauseTiming();
        // Starts from zero each time, so the counter shows the last iteration alone, while the two
        // time sums run over all of them.
        seated = 0;
        for (auto* man : findObjectsOfType<manController>()) seated += man->myState == hb::state::sit;
        stopWorld.reset();
        state.ResumeTiming();
    }
    // With one iteration, 10 simulated seconds computed in 0.5 s would give 20.
    state.counters["times_real_time"] = simulated / wall;
    state.counters["seated_after_10s"] = seated;
}
BENCHMARK(BM_BusStopWithTwentyPassengers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
