// Object paths as scripts write them: the whole chain of names from the scene root.
#include <gtest/gtest.h>

#include "engine/ScriptTargets.h"
#include "engine/World.h"
#include "platform/GameObject.h"

using namespace hb;

TEST(ScriptTargets, AnObjectPathNamesTheWholeChainFromTheRoot) {
    engine::World world;
    GameObject& canvas = createObject("Canvas");
    GameObject& panel = createObject("PausePanel");
    panel.transform.setParent(&canvas.transform, false);
    GameObject& button = createObject("Button");
    button.transform.setParent(&panel.transform, false);
    GameObject& loose = createObject("PausePanel");  // a root of the same name, made later
    GameObject& wide = createObject("Canvas/PausePanel/Button ");  // trailing space

    struct Case {
        const char* path;
        GameObject* found;
    };
    const Case cases[] = {
        {"/Canvas/PausePanel/Button", &button},
        {"Canvas/PausePanel/Button", &button},
        {"/Canvas/PausePanel", &panel},
        {"/PausePanel", &loose},
        {"/Canvas/PausePanel/Button ", &wide},
        {"/PausePanel/Button", nullptr},  // not from the root
        {"/Canvas/Button", nullptr},      // a link left out
        {"/Canvas/PausePanel/", nullptr},
        {"//Canvas/PausePanel", nullptr},
        {"/X/Canvas/PausePanel", nullptr},
        {"/anvas/PausePanel", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::objectByPath(c.path), c.found) << '"' << c.path << '"';
}
