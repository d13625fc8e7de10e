// SPDX-License-Identifier: MIT
// The demo's own start-up (its form unit, stored layout and picture), stopped at the
// first frame presented: prints the moment of that present (CLOCK_MONOTONIC,
// nanoseconds), then ends through the normal shutdown.
#include <cstdio>
#include <ctime>

#include "TForm2.h"
#include "lumento/platform/app/TApplication.h"

using namespace Lumento;

int main()
{
    Application->OnPresented = [] {
        timespec now {};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("presented %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        Application->Terminate();
    };
    Application->Initialize();
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
