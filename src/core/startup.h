#pragma once
// Start-up shared by the window program and the command-line tool.

#include "image/radioimage.h"

// Creates and fills the program-wide objects in their fixed order: application
// state, message texts, the band and model tables; then reads the settings file and
// the current language's message texts.
void CreateDataModule();

// A new image of the first model with its default band.
RadioImage StartImage();

// Makes that the window program's current image, as the main window does when it
// is first shown.
void SelectStartModel();
