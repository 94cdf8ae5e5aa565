// The alpha test of the kinds that hit only the opaque parts of their picture.
#pragma once

class CISImageEx;

// Whether a point of a picture (in picture coordinates) counts as part of it: without an alpha
// channel (a picture that is not 32-bit) every point counts; a point outside the picture never
// does; else the pixel's alpha must be above the threshold.
bool IsAlphaAbove(const CISImageEx& image, int x, int y, int nThreshold);
