/*
 * Checks the ambient formatting settings that the conversion functions read when none are passed.
 * A ContextScope makes a context current for its own thread until the scope ends, then the
 * previous one returns. The Abort exception is checked here as well.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"

namespace {

TEST(FormatSettingsContext, DefaultsAreBrazilian) {
    const TFormatSettings& fs = FormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.ThousandSeparator, '.');
    EXPECT_EQ(fs.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(fs.LongTimeFormat, "hh:nn:ss");
}

TEST(FormatSettingsContext, ScopesNestAndStayOnTheirThread) {
    core::Context a;
    a.name = "a";
    a.format.DecimalSeparator = '.';
    core::Context b;
    b.name = "b";
    core::Context& outer = core::current_context();
    {
        core::ContextScope sa(a);
        EXPECT_EQ(&core::current_context(), &a);
        EXPECT_EQ(FloatToStr(1.5), "1.5");
        {
            core::ContextScope sb(b);
            // b was left at the defaults, so the comma returns: an inner scope replaces the outer
            // context and inherits nothing from it.
            EXPECT_EQ(FloatToStr(1.5), "1,5");
        }
        EXPECT_EQ(&core::current_context(), &a);
        core::Context* seen = nullptr;
        // The join must come before seen is read, since the thread writes it.
        std::thread([&] { seen = &core::current_context(); }).join();
        EXPECT_EQ(seen, &outer);  // another thread keeps its own current context
    }
    EXPECT_EQ(&core::current_context(), &outer);
}

TEST(Exceptions, AbortIsTheSilentException) {
    try {
        Abort();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.ClassName(), "EAbort");
        EXPECT_NE(dynamic_cast<const EAbort*>(&e), nullptr);
    }
}

}  // namespace
