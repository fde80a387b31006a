#pragma once
// Start-up: the window program's program-wide objects, and the image every program
// starts from.
#include "image/models.h"   // StartImage
#include "image/radioimage.h"

// Creates and fills the program-wide objects in their fixed order: application
// state and message texts; then reads the settings file and the current language's
// message texts.
void CreateDataModule();
