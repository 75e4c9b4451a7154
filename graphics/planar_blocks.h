#pragma once

#include <cstdint>

namespace vistel {

// Device slots 8 and 9 of the 16-colour devices: conversion between the
// one-byte-per-pixel screen and the planar rows of an Image.
void planarSaveBlock(int16_t left, int16_t right, int16_t firstRow, int16_t rows, uint8_t* dest);
void planarRestoreBlock(int16_t destLeft, int16_t destRight, int16_t destTop, int16_t rows,
                        const uint8_t* src, int16_t srcX, int16_t srcY, int16_t planeRowBytes,
                        int16_t planes);

}  // namespace vistel
