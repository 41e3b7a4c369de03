// One particle of the pool: where it is, how it moves and how much of its life is left.
#pragma once

// The pool holds exactly this many particles for the whole game.
constexpr int kMaxParticles = 10000;

struct nsParticle {
    float x = 0.0f; // screen pixels
    float y = 0.0f;
    float vx = 0.0f; // pixels per second
    float vy = 0.0f;
    float gravity = 0.0f;  // added to vy, pixels per second squared
    float size = 0.0f;     // side of its square before the size keys apply
    float angle = 0.0f;    // radians
    float spin = 0.0f;     // radians per second
    float life = 0.0f;     // 1 at birth; dies at 0 or less
    float lifeRate = 0.0f; // life lost per second: 1 / its life time
    // Links in the free list or in its effect's list.
    nsParticle* prev = nullptr;
    nsParticle* next = nullptr;
};
