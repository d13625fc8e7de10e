// SPDX-License-Identifier: MIT
#pragma once
// The glossy button family.
#include "TWeb2BaseButton.h"
#include "TWeb2Button.h"
#include "TWeb2TabButton.h"
#include "Web2ButtonClasses.h"
