#pragma once
// The device's share sheet, and the native plug-in class the game reaches it through.
//
// The game looks the plug-in up by class name, asks its class-wide method "instance" for the
// plug-in object and calls that object's "ShareOnClick" with one text:
//
//   NativeClass plugin("com.myplugin.test.ShareClass");
//   NativeObject share = plugin.callStatic("instance");
//   share.call("ShareOnClick", title + "\n" + url);
//
// On the desktop nothing leaves the machine: the text is logged, recorded and put on the
// clipboard when a window is open.
#include <string>

namespace hb {

namespace NativeShare {
inline constexpr const char* kClassName = "com.myplugin.test.ShareClass";
// Logs "Sharing: <text>", records it and hands it to the desktop's clipboard.
void share(const std::string& text);
}  // namespace NativeShare

// A handle on a plug-in object; empty when the class or method that should give it is unknown.
class NativeObject {
public:
    NativeObject() = default;
    explicit NativeObject(std::string className) : className_(std::move(className)) {}
    bool valid() const { return !className_.empty(); }
    // Calls a method with one text; false with a log line when the object has no such method.
    bool call(const std::string& method, const std::string& arg) const;

private:
    std::string className_;
};

// A handle on a plug-in class by its full name; unknown names give an empty handle and a log line.
class NativeClass {
public:
    explicit NativeClass(const std::string& name);
    bool valid() const { return known_; }
    const std::string& name() const { return name_; }
    // Calls a class-wide method that returns an object ("instance").
    NativeObject callStatic(const std::string& method) const;

private:
    std::string name_;
    bool known_ = false;
};

}  // namespace hb
