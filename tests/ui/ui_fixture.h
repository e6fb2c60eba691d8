#pragma once
// A plug-in's setting for the tests: its own context and application, and a scripted person.
#include <gtest/gtest.h>

#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedInteraction.h"

class UiTest : public ::testing::Test {
protected:
    UiTest() : context_(make_context()), scope_(context_), app_(new TApplication(context_)),
               interaction_scope_(script_) {}
    ~UiTest() override { delete app_; }

    static core::Context make_context() {
        core::Context c;
        c.name = "plugin";
        return c;
    }

    core::Context context_;
    core::ContextScope scope_;
    TApplication* app_;
    ui::ScriptedInteraction script_;
    ui::InteractionScope interaction_scope_;
};
