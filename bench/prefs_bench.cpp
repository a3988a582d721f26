// What one preference write costs when it is committed to disk before returning, as every write
// of the game is (the menus write on each toggle, the levels on each finish).
#include "engine/PrefStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A store in a fresh folder under /tmp (a real disk file, not memory), removed afterwards.
class TemporaryStoreFolder {
public:
    TemporaryStoreFolder() {
        std::string pattern = "/tmp/haulbay-prefs-bench-XXXXXX";
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~TemporaryStoreFolder() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    std::string storePath() const { return folder_ + "/prefs.sqlite"; }
    bool ok() const { return !folder_.empty(); }

private:
    std::string folder_;
};

void committedSetInt(benchmark::State& state) {
    TemporaryStoreFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("could not make a folder under /tmp");
        return;
    }
    hb::engine::PrefStore store(folder.storePath());
    int value = 0;
    for (auto _ : state) store.setInt("Sound", ++value);
}
// Real time: a committed write mostly waits for the disk, which CPU time does not see.
BENCHMARK(committedSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);

void readInt(benchmark::State& state) {
    TemporaryStoreFolder folder;
    if (!folder.ok()) {
        state.SkipWithError("could not make a folder under /tmp");
        return;
    }
    hb::engine::PrefStore store(folder.storePath());
    store.setInt("Sound", 2);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("Sound", 0));
}
BENCHMARK(readInt)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
