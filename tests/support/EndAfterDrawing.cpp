// Mesa's software renderer leaves dynamic thread-local storage behind that the leak checker of
// the test build cannot always walk: it may stop with "Tracer caught signal 11" after every test
// of the process has passed, depending on how the binary happens to be laid out. A test process
// that drew off-screen therefore ends right after reporting its result, without that walk; the
// processes that never touch GL keep the full leak check.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/OffscreenContext.h"

namespace {

class EndAfterDrawing : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        if (!hb::engine::OffscreenContext::openedInThisProcess()) return;
        std::fflush(nullptr);
        std::_Exit(unit.Passed() ? 0 : 1);
    }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EndAfterDrawing);
    return true;
}();

}  // namespace
