#pragma once
// Types the current level's objective into a label one character every 0.04 s, then shows the
// OK button and marks itself done. The characters go to whatever label `_TextLabel` points at
// when each one is typed, so another screen may redirect the typing midway.
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hb {

class Text;
class gameEmpire;

class TypeWritter : public hb::Component {
public:
    std::string MyText;
    hb::Ref<hb::Text> _TextLabel;
    bool TypingCompleted = false;  // cleared by others
    hb::Ref<hb::GameObject> OkButon;
    std::shared_ptr<gameEmpire> sriptableObj;  // the objective texts, one per level index

    void start() override;

    static void describe(hb::Describer<TypeWritter>& d);

private:
    hb::Routine AutoType();
};

}  // namespace hb
