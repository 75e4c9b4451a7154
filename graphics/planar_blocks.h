#pragma once

#include <cstdint>

#include "graphics/device_ops.h"

namespace vistel {

// Device slots 8 and 9 of the 16-colour devices: conversion between the
// one-byte-per-pixel screen and the planar rows of an Image.
void planarSaveBlock(int16_t left, int16_t right, int16_t firstRow, int16_t rows, uint8_t* dest);
void planarRestoreBlock(const ImageBlock& block);

}  // namespace vistel
