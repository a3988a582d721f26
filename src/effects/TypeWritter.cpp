#include "effects/TypeWritter.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "level/PlayerPositionManager.h"
#include "level/gameEmpire.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"

namespace hb {

namespace {
constexpr float kPerCharacter = 0.04f;

// The text's characters in order; a character written as several bytes stays whole.
std::vector<std::string> charactersOf(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        n = std::min(n, text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void TypeWritter::start() {
    const int level = PlayerPositionManager::currentLevel;
    if (!sriptableObj) {
        hb::Log::error(fmt::format("TypeWritter on '{}': sriptableObj is not set; nothing to type",
                                   gameObject().path()));
        MyText.clear();
    } else if (level >= 0 && level < sriptableObj->levelObjectives.length()) {
        MyText = sriptableObj->levelObjectives[level];
    } else {
        // Nothing to type; the OK button still comes so the player can start.
        hb::Log::error(fmt::format(
            "TypeWritter: level index {} has no objective text ({} in levelObjectives)", level,
            sriptableObj->levelObjectives.length()));
        MyText.clear();
    }
    startRoutine("AutoType", AutoType());
}

// Each character is due 0.04 s of game time after the one before, counted from the start, so a
// text of n characters takes n x 0.04 s whatever the frame rate; a slow frame types every
// character that has come due.
hb::Routine TypeWritter::AutoType() {
    const std::vector<std::string> characters = charactersOf(MyText);
    const double start = hb::Time::time();
    auto due = [start](std::size_t k) { return start + static_cast<double>(k) * kPerCharacter - 1e-4; };
    for (std::size_t k = 0; k < characters.size(); ++k) {
        if (hb::Time::time() < due(k)) co_await hb::waitUntil([&, k] { return hb::Time::time() >= due(k); });
        _TextLabel->text += characters[k];
    }
    if (hb::Time::time() < due(characters.size()))
        co_await hb::waitUntil([&] { return hb::Time::time() >= due(characters.size()); });
    OkButon->setActive(true);
    TypingCompleted = true;
}

void TypeWritter::describe(hb::Describer<TypeWritter>& d) {
    d.field("MyText", &TypeWritter::MyText);
    d.field("_TextLabel", &TypeWritter::_TextLabel);
    d.field("TypingCompleted", &TypeWritter::TypingCompleted);
    d.field("OkButon", &TypeWritter::OkButon);
    d.field("sriptableObj", &TypeWritter::sriptableObj);
}
HB_COMPONENT(TypeWritter);

}  // namespace hb
