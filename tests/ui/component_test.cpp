/*
 * Checks ownership among components: an owner lists its children in creation order, frees them
 * last first, and lets go of one that is freed or moved elsewhere. The form tests go through the
 * application's CreateForm, which sets a global pointer to the new form, runs OnCreate, and leaves
 * the pointer null when construction fails. Destruction is observed through one shared list
 * pointer, which a test sets before the frees and resets to null before its own list goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/ui/Component.h"
#include "platform/ui/DataModule.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "ui_fixture.h"

namespace {

// Null except while a test is recording; the destructors and OnDestroy handlers check it, so
// components freed at other times write nothing.
std::vector<std::string>* g_destroyed = nullptr;

// Records its own destruction, to see the order in which an owner frees what it owns.
class TRecorded : public TComponent {
public:
    TRecorded(TComponent* owner, std::string name) : TComponent(owner) { Name = std::move(name); }
    ~TRecorded() override {
        if (g_destroyed) g_destroyed->push_back(Name);
    }
};

// Declared ahead of the class because the handler set in its constructor reads the global.
class TF_Sample;
TF_Sample* F_Sample = nullptr;

class TF_Sample : public TForm {
public:
    explicit TF_Sample(TComponent* owner) : TForm(owner) {
        Name = "F_Sample";
        B_OK = new TButton(this);
        B_OK->Name = "B_OK";
        B_OK->SetParent(this);
        // The create handler may use the unit's global instance, as the form's code does.
        OnCreate = [this](TObject*) { global_in_create = F_Sample; };
        OnDestroy = [this](TObject*) {
            if (g_destroyed) g_destroyed->push_back("OnDestroy " + Name);
        };
    }
    TButton* B_OK;
    TF_Sample* global_in_create = nullptr;
};


// Throws after it already owns a button and has been given an owner, so both links have to be
// undone by the base class.
class TF_Failing : public TForm {
public:
    explicit TF_Failing(TComponent* owner) : TForm(owner) {
        new TButton(this);
        throw EDatabaseError("table missing");
    }
};
TF_Failing* F_Failing = nullptr;

}  // namespace

TEST(Component, OwnerListsInCreationOrderAndFreesLastFirst) {
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    auto* owner = new TRecorded(nullptr, "owner");
    auto* a = new TRecorded(owner, "a");
    auto* b = new TRecorded(owner, "b");
    // Owned by b, not by owner, so it is neither counted nor found there, and it dies with b.
    new TRecorded(b, "b1");
    auto* c = new TRecorded(owner, "c");

    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(2), c);
    EXPECT_EQ(c->ComponentIndex(), 2);
    EXPECT_EQ(owner->FindComponent("B"), b);  // names compare without case
    EXPECT_EQ(owner->FindComponent("b1"), nullptr);  // only its own components
    EXPECT_THROW(owner->Components(3), EListError);

    // A component freed by itself leaves its owner's list; the rest keep their order.
    b->Free();
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(1), c);
    owner->Free();
    g_destroyed = nullptr;
    // Each destructor starts before those of what it owns; the owned go last created first.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "b1", "owner", "c", "a"}));
}

TEST(Component, ClassNameIsTheExactClass) {
    // Objects on the stack are given no owner, since an owner would try to free them too.
    TForm form(nullptr);
    TButton button(nullptr);
    EXPECT_EQ(form.ClassName(), "TForm");
    EXPECT_EQ(button.ClassName(), "TButton");
    EXPECT_TRUE(button.ClassNameIs("tbutton"));
    EXPECT_TRUE(button.InheritsFrom<TWinControl>());
    EXPECT_FALSE(button.InheritsFrom<TForm>());
}

TEST(Component, ChangingOwnerMovesTheComponent) {
    TComponent first(nullptr), second(nullptr);
    auto* child = new TComponent(&first);
    // The move must also take the child off the first owner's list. Both owners are destroyed at
    // the end of the test, and a child listed twice would be freed twice.
    second.InsertComponent(child);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(child->Owner(), &second);
    EXPECT_EQ(second.Components(0), child);
}

using CreateFormTest = UiTest;

TEST_F(CreateFormTest, GlobalIsSetBeforeOnCreateAndClearedOnDestruction) {
    app_->CreateForm(F_Sample);
    ASSERT_NE(F_Sample, nullptr);
    EXPECT_EQ(F_Sample->global_in_create, F_Sample);
    EXPECT_EQ(F_Sample->Owner(), app_);
    EXPECT_EQ(app_->Components(0), F_Sample);

    F_Sample->Free();
    EXPECT_EQ(F_Sample, nullptr);
    EXPECT_EQ(app_->ComponentCount(), 0);
}

TEST_F(CreateFormTest, GlobalPointingElsewhereIsLeftAlone) {
    app_->CreateForm(F_Sample);
    TF_Sample* first = F_Sample;
    TF_Sample* second = ui::create<TF_Sample>(app_);
    F_Sample = second;
    // Freeing a form clears the global only if it still points to that form; here it already
    // points to the second one.
    first->Free();
    EXPECT_EQ(F_Sample, second);
    FreeAndNil(F_Sample);
    EXPECT_EQ(app_->ComponentCount(), 0);
}

TEST_F(CreateFormTest, FormsOwnedByTheApplicationDieWithItAndRunOnDestroy) {
    std::vector<std::string> destroyed;
    g_destroyed = &destroyed;
    app_->CreateForm(F_Sample);
    delete app_;
    app_ = nullptr;
    g_destroyed = nullptr;
    EXPECT_EQ(F_Sample, nullptr);
    // The form's button dies too but records nothing, so the handler's entry stands alone.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"OnDestroy F_Sample"}));
    // The test deleted the fixture's application itself, so it puts a new one in its place.
    app_ = new TApplication(context_);
}

TEST_F(CreateFormTest, FailingConstructionLeavesTheGlobalNilAndNothingOwned) {
    EXPECT_THROW(app_->CreateForm(F_Failing), EDatabaseError);
    EXPECT_EQ(F_Failing, nullptr);
    // The half-built form has left the application's list, so the application will not free it a
    // second time.
    EXPECT_EQ(app_->ComponentCount(), 0);
}

namespace {
class TDataModule_Sample : public TDataModule {
public:
    explicit TDataModule_Sample(TComponent* owner) : TDataModule(owner) {
        auto* connection = new TComponent(this);
        connection->Name = "Database1";
        // Runs after the constructor is done, so the component made there can be found by name.
        // The flag also proves that the handler ran.
        OnCreate = [this](TObject*) { created = FindComponent("Database1") != nullptr; };
    }
    bool created = false;
};
TDataModule_Sample* DataModule_Sample = nullptr;
}  // namespace

TEST_F(CreateFormTest, DataModuleIsCreatedLikeAForm) {
    app_->CreateForm(DataModule_Sample);
    ASSERT_NE(DataModule_Sample, nullptr);
    EXPECT_TRUE(DataModule_Sample->created);
    EXPECT_EQ(DataModule_Sample->ClassName(), "TDataModule_Sample");
    DataModule_Sample->Free();
    EXPECT_EQ(DataModule_Sample, nullptr);
}
