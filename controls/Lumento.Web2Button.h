// SPDX-License-Identifier: MIT
#pragma once
// The glossy button family and its painter.
#include "TGlossyPainter.h"
#include "TGlossyStyle.h"
#include "TWeb2BaseButton.h"
#include "TWeb2Button.h"
#include "TWeb2TabButton.h"
#include "Web2ButtonClasses.h"
