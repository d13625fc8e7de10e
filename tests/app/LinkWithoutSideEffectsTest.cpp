// SPDX-License-Identifier: MIT
// Its own program, so that nothing else has used the application before it looks.
#include <gtest/gtest.h>

#include <exception>

#include "lumento/platform/app/TApplication.h"
#include "lumento/platform/rtl/TObject.h"

using namespace Lumento;

TEST(ApplicationLifetime, ComesWithTheFirstUseNotWithLinking)
{
    const std::terminate_handler atStart = std::get_terminate();
    EXPECT_EQ(LiveObjectCount(), 0u) << "no Lumento object may exist before the program makes one";

    Application->Initialize();
    EXPECT_EQ(LiveObjectCount(), 1u) << "the first use makes the application object";
    EXPECT_NE(std::get_terminate(), atStart) << "and installs the last-chance handler";
    EXPECT_EQ(&*Application, &*Application) << "one application for the whole program";
}
