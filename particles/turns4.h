// Cosines and sines of four particle turns at once, for the particle draw.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A float's bits and back (the browser's C++ library has no std::bit_cast).
inline uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}
inline float BitsFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Turns4's quarter turns and polynomials one lane at a time, for where there is no SSE2 (the browser's
// WebAssembly, ARM): the library's sine and cosine there cost as much as the rest of the draw. False, with
// nothing written, for a turn beyond 65536 radians or a NaN.
inline bool Turns4ByLane(const float* angle, float* cosOut, float* sinOut) {
    bool inRange = true;
    for (int i = 0; i < 4; ++i) {
        inRange = inRange && std::fabs(angle[i]) < 65536.0f;
    }
    if (!inRange) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        // Rounded to nearest, as SSE2's conversion rounds.
        const float q = std::nearbyint(angle[i] * 0.636619772f);
        const int quarter = static_cast<int>(q);
        float r = angle[i] - q * 1.5703125f;
        r -= q * 4.83751297e-4f;
        r -= q * 7.54978995e-8f;
        const float r2 = r * r;
        float s = 8.3321608736e-3f + r2 * -1.9515295891e-4f;
        s = -1.6666654611e-1f + r2 * s;
        s = r + r * r2 * s;
        float c = -1.388731625493765e-3f + r2 * 2.443315711809948e-5f;
        c = 4.166664568298827e-2f + r2 * c;
        c = (1.0f - 0.5f * r2) + r2 * r2 * c;
        // The quarter picks and flips by bit masks, not branches: turns are random, so a branch on the
        // quarter would be mispredicted every other particle.
        const uint32_t sBits = FloatBits(s);
        const uint32_t cBits = FloatBits(c);
        const uint32_t swap = 0u - (uint32_t(quarter) & 1u);
        const uint32_t sinBits = ((cBits & swap) | (sBits & ~swap)) ^ ((uint32_t(quarter) & 2u) << 30);
        const uint32_t cosBits = ((sBits & swap) | (cBits & ~swap)) ^ ((uint32_t(quarter + 1) & 2u) << 30);
        sinOut[i] = BitsFloat(sinBits);
        cosOut[i] = BitsFloat(cosBits);
    }
    return true;
}

// cos and sin of angle[0..3] into cosOut and sinOut. Within 1e-6 of the exact values, far below a pixel
// at any particle size; the library's sincos per particle was half the cost of the draw. A turn beyond
// 65536 radians or a NaN (a broken effect file) takes the library's way, so it draws as before.
inline void Turns4(const float* angle, float* cosOut, float* sinOut) {
#if defined(__SSE2__)
    const __m128 a = _mm_loadu_ps(angle);
    const __m128 magnitude = _mm_and_ps(a, _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff)));
    if (_mm_movemask_ps(_mm_cmplt_ps(magnitude, _mm_set1_ps(65536.0f))) == 0xf) {
        // Quarter turns: a = q * pi/2 + r with |r| <= pi/4; pi/2 in three parts keeps r exact.
        const __m128i quarter = _mm_cvtps_epi32(_mm_mul_ps(a, _mm_set1_ps(0.636619772f)));
        const __m128 q = _mm_cvtepi32_ps(quarter);
        __m128 r = _mm_sub_ps(a, _mm_mul_ps(q, _mm_set1_ps(1.5703125f)));
        r = _mm_sub_ps(r, _mm_mul_ps(q, _mm_set1_ps(4.83751297e-4f)));
        r = _mm_sub_ps(r, _mm_mul_ps(q, _mm_set1_ps(7.54978995e-8f)));
        const __m128 r2 = _mm_mul_ps(r, r);
        // Minimax polynomials on [-pi/4, pi/4].
        __m128 s = _mm_add_ps(_mm_set1_ps(8.3321608736e-3f), _mm_mul_ps(r2, _mm_set1_ps(-1.9515295891e-4f)));
        s = _mm_add_ps(_mm_set1_ps(-1.6666654611e-1f), _mm_mul_ps(r2, s));
        s = _mm_add_ps(r, _mm_mul_ps(_mm_mul_ps(r, r2), s));
        __m128 c = _mm_add_ps(_mm_set1_ps(-1.388731625493765e-3f),
                              _mm_mul_ps(r2, _mm_set1_ps(2.443315711809948e-5f)));
        c = _mm_add_ps(_mm_set1_ps(4.166664568298827e-2f), _mm_mul_ps(r2, c));
        c = _mm_add_ps(_mm_sub_ps(_mm_set1_ps(1.0f), _mm_mul_ps(_mm_set1_ps(0.5f), r2)),
                       _mm_mul_ps(_mm_mul_ps(r2, r2), c));
        // Odd quarters swap the two; the quarter's second bit flips the sine's sign, and the cosine's
        // flips one quarter later.
        const __m128 swap =
            _mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(quarter, _mm_set1_epi32(1)), _mm_set1_epi32(1)));
        const __m128 sinSign =
            _mm_castsi128_ps(_mm_slli_epi32(_mm_and_si128(quarter, _mm_set1_epi32(2)), 30));
        const __m128 cosSign = _mm_castsi128_ps(
            _mm_slli_epi32(_mm_and_si128(_mm_add_epi32(quarter, _mm_set1_epi32(1)), _mm_set1_epi32(2)), 30));
        const __m128 sinPart = _mm_or_ps(_mm_and_ps(swap, c), _mm_andnot_ps(swap, s));
        const __m128 cosPart = _mm_or_ps(_mm_and_ps(swap, s), _mm_andnot_ps(swap, c));
        _mm_storeu_ps(cosOut, _mm_xor_ps(cosPart, cosSign));
        _mm_storeu_ps(sinOut, _mm_xor_ps(sinPart, sinSign));
        return;
    }
#else
    if (Turns4ByLane(angle, cosOut, sinOut)) {
        return;
    }
#endif
    for (int i = 0; i < 4; ++i) {
        cosOut[i] = std::cos(angle[i]);
        sinOut[i] = std::sin(angle[i]);
    }
}
