#pragma once
// File > Compare With File and Program > Verify Radio: the current image against a
// data file, or against what the radio holds, in the differences window. Neither
// changes the current image.
class TfMainFrm;

// Asks for a data file and shows what differs between the image and the file's.
void CompareWithFile(TfMainFrm &window);
// Reads the radio into an image of its own and shows what differs from the current
// image, leaving out what a write sets in the radio itself.
void VerifyRadio(TfMainFrm &window);
