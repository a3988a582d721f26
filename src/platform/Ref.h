#pragma once
// Weak handles between scene objects and components, and arrays whose indices are checked.
// Using an empty handle or an index outside an array raises MissingReference; the frame loop
// logs it with the component and hook named and goes on with the next hook.
#include <memory>
#include <typeinfo>
#include <stdexcept>
#include <string>
#include <vector>

namespace hb {

class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwMissing(const char* what);
// The same, naming the type the handle was for as the scene files and messages name it.
[[noreturn]] void throwMissing(const std::type_info& type);

// Base of everything a handle can point at: scene objects, components and assets.
class Lifetime : public std::enable_shared_from_this<Lifetime> {
public:
    virtual ~Lifetime() = default;
};
[[noreturn]] void throwIndex(std::size_t index, std::size_t size);

// A weak handle: reads as empty once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : raw_(p.get()), ptr_(std::move(p)) {}
    // From a live scene object, component or asset.
    Ref(T* p) {
        if (!p) return;
        if (auto owner = static_cast<const Lifetime*>(p)->weak_from_this().lock()) {
            ptr_ = std::shared_ptr<T>(owner, p);
            raw_ = p;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        std::shared_ptr<T> p = std::static_pointer_cast<T>(other.weak().lock());
        raw_ = p.get();
        ptr_ = std::move(p);
    }

    // The target, or nullptr when empty. Asked for thousands of times a frame: whether the
    // target still lives is one read of its count, where taking a share of it (lock) costs two
    // atomic writes, and that share would be let go before the caller used the pointer anyway.
    T* tryGet() const { return ptr_.expired() ? nullptr : raw_; }
    // The target; raises MissingReference when empty.
    T& get() const {
        T* p = tryGet();
        if (!p) throwMissing(typeid(T));
        return *p;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    bool empty() const { return ptr_.expired(); }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !ptr_.owner_before(o.weak()) && !o.weak().owner_before(ptr_) && tryGet() == o.tryGet();
    }
    bool operator==(std::nullptr_t) const { return empty(); }

private:
    T* raw_ = nullptr;  // the target while ptr_ has not expired
    std::weak_ptr<T> ptr_;
};

// A list whose element access checks the index.
template <class T>
class Array {
public:
    Array() = default;
    Array(std::initializer_list<T> items) : items_(items) {}
    explicit Array(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](std::size_t i) {
        if (i >= items_.size()) throwIndex(i, items_.size());
        return items_[i];
    }
    const T& operator[](std::size_t i) const {
        if (i >= items_.size()) throwIndex(i, items_.size());
        return items_[i];
    }
    // Signed indices as the game computes them; a negative one is outside the array.
    T& operator[](int i) {
        if (i < 0) throwIndex(static_cast<std::size_t>(-1), items_.size());
        return (*this)[static_cast<std::size_t>(i)];
    }
    const T& operator[](int i) const {
        if (i < 0) throwIndex(static_cast<std::size_t>(-1), items_.size());
        return (*this)[static_cast<std::size_t>(i)];
    }
    int length() const { return static_cast<int>(items_.size()); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void push_back(T v) { items_.push_back(std::move(v)); }
    void resize(std::size_t n) { items_.resize(n); }
    void clear() { items_.clear(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& vector() { return items_; }
    const std::vector<T>& vector() const { return items_; }

private:
    std::vector<T> items_;
};

}  // namespace hb
