// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/cpu_features.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <cpuid.h>
#define ZIL_X86 1
#endif

namespace zil::cpu {

#if ZIL_X86
namespace {

// Whether the system saves the register state of every bit of xcr0Bits.
bool systemSaves(unsigned xcr0Bits) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0) return false;
    unsigned lowHalf = 0, highHalf = 0;
    __asm__("xgetbv" : "=a"(lowHalf), "=d"(highHalf) : "c"(0));
    return (lowHalf & xcr0Bits) == xcr0Bits;
}

// The leaf-7 feature bits.
bool hasFeatures(unsigned ebxBits, unsigned ecxBits) {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) != 0 && (ebx & ebxBits) == ebxBits &&
           (ecx & ecxBits) == ecxBits;
}

}  // namespace

bool hasPopcnt() {
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    return __get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_POPCNT) != 0;
}

// The 256-bit registers; then also the mask and all 512-bit registers.
bool hasAvx2() { return systemSaves(0x06) && hasFeatures(bit_AVX2, 0); }
bool hasAvx512Bitalg() {
    return systemSaves(0xE6) && hasFeatures(bit_AVX512F | bit_AVX512BW, bit_AVX512BITALG);
}

#else

bool hasPopcnt() { return false; }
bool hasAvx2() { return false; }
bool hasAvx512Bitalg() { return false; }

#endif

}  // namespace zil::cpu
