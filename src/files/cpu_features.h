// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the CPU runs beyond the portable build's instructions, asked with
// cpuid: __builtin_cpu_supports would link libgcc's CPU probe, which runs
// at the start of every program holding the import. Each answers false
// off x86.

namespace zil::cpu {

bool hasPopcnt();
// The 256-bit integer vectors, saved by the system.
bool hasAvx2();
// AVX-512 with byte population counts, its registers saved by the system.
bool hasAvx512Bitalg();

}  // namespace zil::cpu
