#pragma once
// TObject and TComponent: the root of the platform's objects and the ownership tree.
// An owner keeps the components it owns in creation order and frees them (last created
// first) when it is freed; a component freed by itself leaves its owner's list.
//
// Free() is the platform's way to destroy a component: it runs BeforeDestruction (a form's
// OnDestroy) and then deletes. A plain `delete` also works but skips those events.
#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // The exact class name of the most derived class ("TF_Erro"), without namespaces.
    std::string ClassName() const;
    bool ClassNameIs(const std::string& name) const;  // exact, case-insensitive as the platform

    template <class T>
    bool InheritsFrom() const { return dynamic_cast<const T*>(this) != nullptr; }
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    // Runs BeforeDestruction, then deletes the component (and with it what it owns).
    void Free();

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // EListError "List index out of bounds (i)" outside 0..ComponentCount-1.
    TComponent* Components(int index) const;
    const std::vector<TComponent*>& components() const { return components_; }
    int ComponentIndex() const;  // position in the owner's list; -1 without owner

    // A component owned by this one with that name (case-insensitive), or nullptr.
    TComponent* FindComponent(const std::string& name) const;

    // Takes the component over from its previous owner (appended at the end of the list).
    void InsertComponent(TComponent* component);
    // Gives the component up: it is no longer owned (nor freed) by this one.
    void RemoveComponent(TComponent* component);

    std::string Name;
    long long Tag = 0;

    bool Destroying() const { return destroying_; }

    // Clears `global` when this component is destroyed, if it still points at it: the unit's
    // global instance variable of a form or module never outlives the object.
    template <class T>
    void BindGlobal(T*& global) {
        T* self = dynamic_cast<T*>(this);
        global_clearers_.push_back([&global, self] {
            if (global == self) global = nullptr;
        });
    }

    // Called once construction is complete (a form runs OnCreate here). ui::create and
    // TApplication::CreateForm call it; code building components by hand may call it too.
    virtual void AfterConstruction() {}
    // Called by Free before the destructors run (a form runs OnDestroy here).
    virtual void BeforeDestruction() {}

protected:
    // Frees the owned components, last created first. Derived classes whose own members the
    // owned components may reach call this at the start of their destructor.
    void DestroyComponents();
    // A component owned by this one is about to be removed from the list.
    virtual void ComponentRemoved(TComponent* /*component*/) {}

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<std::function<void()>> global_clearers_;
    bool destroying_ = false;
    bool before_destruction_done_ = false;
};

// FreeAndNil: clears the variable first, then frees the object.
template <class T>
void FreeAndNil(T*& object) {
    T* doomed = object;
    object = nullptr;
    if (doomed) doomed->Free();
}
