#pragma once

#include <QColor>

/// The few signal colours the screens give meaning to, one place for all of them.
namespace tesku::tones {

inline const QColor green { 0x4C, 0xAF, 0x50 };
inline const QColor orange { 0xFF, 0x98, 0x00 };
inline const QColor deepOrange { 0xFF, 0x57, 0x22 };
inline const QColor red { 0xF4, 0x43, 0x36 };
inline const QColor blue { 0x21, 0x96, 0xF3 };
inline const QColor blueGrey { 0x60, 0x7D, 0x8B };
inline const QColor amber { 0xFF, 0xC1, 0x07 };
inline const QColor teal { 0x00, 0x96, 0x88 };
inline const QColor cyan { 0x00, 0xBC, 0xD4 };

} // namespace tesku::tones
