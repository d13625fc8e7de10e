// SPDX-License-Identifier: MIT
#include "TForm2.h"
#include "lumento/platform/app/TApplication.h"

using namespace Lumento;

// Starts the application, creates its form, then hands control to Run.
int main()
{
    Application->Initialize();
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
