/*
 * Keeps one music object through a shared reference: the first copy to start claims it, a later
 * one destroys itself, and update either preserves the holder or ends it, depending on the active
 * scene's index.
 */
#include "menus/MusicManager.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace hb {

void MusicManager::start() {
    if (MusicManager* live = instance.tryGet(); live && live != this) {
        // Stops update from preserving or destroying the object again if it still runs after this.
        leaving_ = true;
        destroy(gameObject());
        return;
    }
    instance = Ref<MusicManager>(this);
}

void MusicManager::update() {
    if (leaving_) return;
    if (SceneManager::activeSceneIndex() > 3) {
        leaving_ = true;
        destroy(gameObject());
    } else {
        dontDestroyOnLoad(gameObject());
    }
}

void MusicManager::describe(Describer<MusicManager>& d) { d.shared("instance", &MusicManager::instance); }
HB_COMPONENT(MusicManager);

}  // namespace hb
