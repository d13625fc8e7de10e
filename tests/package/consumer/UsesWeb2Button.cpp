// SPDX-License-Identifier: MIT
#include <cstdio>

#include <lumento/Lumento.Web2Button.h>

int main()
{
    Lumento::TWeb2Button button(nullptr);
    button.SetColor(0xFF3366CC);
    if (button.Color() != 0xFF3366CC) {
        std::puts("a TWeb2Button should keep the colour it is given");
        return 1;
    }
    return 0;
}
