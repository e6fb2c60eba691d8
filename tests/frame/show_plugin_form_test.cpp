// ShowPluginForm: the clock check of modal openings, and who frees the form.
#include <gtest/gtest.h>

#include "FrameSession.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Application.h"
#include "frame/ShowPluginForm.h"

namespace {

class TF_Teste : public TForm {
public:
    // The name is what the script matches in expect_modal and what shown_forms() reports.
    explicit TF_Teste(TComponent* AOwner) : TForm(AOwner) { Name = "F_Teste"; }
};

// Stands for a plug-in's global form variable: CreateForm fills it, and a modal ShowPluginForm
// leaves it null.
TF_Teste* F_Teste = nullptr;

class ShowForm : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        // The session is attached before the form is created, in the order a host would follow.
        attach();
        frame::run_export([] { frame::application()->CreateForm(F_Teste); });
        ASSERT_NE(F_Teste, nullptr);
    }
    void TearDown() override {
        // Cleared before the base TearDown frees the application object, so the variable does not
        // go on pointing to a freed form.
        F_Teste = nullptr;  // a form left open is freed with the application object
        FrameSession::TearDown();
    }

    // The server's clock `difference` days ahead of the computer's.
    static void clocks_apart(double difference) {
        // Both clocks are fixed, so the result does not depend on the real time. With a difference
        // of 0.125 the computer says 10:00 and the server 13:00; with -0.125 the server says
        // 07:00. The base TearDown resets them.
        const TDateTime local = EncodeDate(2026, 3, 14) + EncodeTime(10, 0, 0, 0);
        core::clock::fix_local(local);
        core::clock::fix_server(local + difference);
    }

    void show(bool modal) {
        frame::run_export([&] { ShowPluginForm(F_Teste, modal); });
    }
};

// Times are counted in days: 3 / 24 = 0.125, and one second is 1 / 86400.
constexpr double kThreeHours = 0.125;
constexpr double kOneSecond = 1.0 / 86400;

TEST_F(ShowForm, ModalShowsTheFormWithTheClocksExactlyThreeHoursApartAndFreesIt) {
    for (double difference : {kThreeHours, -kThreeHours}) {
        SCOPED_TRACE(difference);
        // The first pass uses the form from SetUp. Showing it modally frees it, so the second pass
        // has to create a new one.
        if (F_Teste == nullptr) frame::run_export([] { frame::application()->CreateForm(F_Teste); });
        clocks_apart(difference);
        // Setting a modal result closes the form, which lets ShowPluginForm return and free it.
        person.expect_modal("F_Teste", [](TForm& form) { form.SetModalResult(mrOk); });
        show(true);
        EXPECT_EQ(person.pending(), 0u);
        EXPECT_EQ(F_Teste, nullptr);  // freed before returning
    }
}

TEST_F(ShowForm, ModalRefusesBeyondThreeHoursWithTheWarningAndFreesTheForm) {
    // One second past the limit on either side is refused, so the limit of three hours is
    // inclusive and applies whether the server is ahead or behind.
    for (double difference : {kThreeHours + kOneSecond, -(kThreeHours + kOneSecond)}) {
        SCOPED_TRACE(difference);
        if (F_Teste == nullptr) frame::run_export([] { frame::application()->CreateForm(F_Teste); });
        clocks_apart(difference);
        // No modal form is scripted here, only the warning, so the form must not be shown before
        // it is freed.
        person.expect_dialog(ui::Exactly("Data/hora do servidor é muito diferente do computador local."),
                             mtWarning, mrOk);
        show(true);
        EXPECT_EQ(person.pending(), 0u);
        EXPECT_EQ(F_Teste, nullptr);
    }
}

TEST_F(ShowForm, NonModalShowsTheFormWhateverTheClocksAndKeepsIt) {
    // A whole day apart, far beyond what a modal opening accepts, to show that the clocks do not
    // matter here.
    clocks_apart(1.0);
    show(false);
    ASSERT_NE(F_Teste, nullptr);
    EXPECT_TRUE(F_Teste->Visible());
    EXPECT_EQ(F_Teste->Owner(), frame::application());
    EXPECT_EQ(person.shown_forms(), std::vector<std::string>{"F_Teste"});
}

TEST_F(ShowForm, AModalFormIsFreedAlsoWhenShowingItRaises) {
    clocks_apart(0);
    person.expect_modal("F_Teste", [](TForm&) { throw EDatabaseError("lost connection"); });
    // The error must still reach the caller after the form has been freed; the clean-up does not
    // swallow it.
    EXPECT_THROW(show(true), EDatabaseError);
    EXPECT_EQ(F_Teste, nullptr);
}

}  // namespace
