// The bag: the shuffle that starts a game, and drawing from it, strictly in
// order, with take-backs and restarts replaying the same order.
#include <array>

#include "game/game.h"
#include "platform/dos.h"

// A random stone id 0..71, worked out in 32 bits so that a seed deals the
// same order on every machine.
static StoneId random_stone() {
    const std::int32_t r = static_cast<std::int32_t>(dos::rand()) * 72 / 32768;
    return static_cast<StoneId>(r);
}

static bool differs_from_opening(StoneId candidate, int filled) {
    for (int j = 0; j < filled; ++j) {
        const StoneId other = game.bag.stones[j];
        if (stone_colour(candidate) == stone_colour(other) ||
            stone_symbol(candidate) == stone_symbol(other)) {
            return false;
        }
    }
    return true;
}

void bag_shuffle() {
    std::array<bool, STONE_COUNT> taken{};
    Bag& bag = game.bag;

    // The first opening stone is free; the next five each bring a colour and
    // a symbol not yet out, so the opening shows all six of both. A stone
    // already chosen shares its own colour, so it is rejected without a test.
    StoneId r = random_stone();
    bag.stones[0] = r;
    taken[r] = true;
    for (int i = 1; i < OPENING_STONES; ++i) {
        do {
            r = random_stone();
        } while (!differs_from_opening(r, i));
        bag.stones[i] = r;
        taken[r] = true;
    }
    // The rest in random order: draw until an id still free comes up.
    for (int i = OPENING_STONES; i < STONE_COUNT; ++i) {
        do {
            r = random_stone();
        } while (taken[r]);
        bag.stones[i] = r;
        taken[r] = true;
    }
}

void bag_rewind() {
    game.bag.position = 0;
}

StoneId bag_next() {
    const int p = game.bag.position;
    if (p >= 0 && p < STONE_COUNT) return game.bag.stones[p];
    return NO_STONE;
}

StoneId bag_draw() {
    const StoneId next = bag_next();
    if (next != NO_STONE) ++game.bag.position;
    return next;
}

// Position 7 and up: the opening six are never given back.
StoneId bag_last_drawn() {
    const int p = game.bag.position;
    if (p > OPENING_STONES && p <= STONE_COUNT) return game.bag.stones[p - 1];
    return NO_STONE;
}

StoneId bag_take_back() {
    if (bag_last_drawn() == NO_STONE) return NO_STONE;
    --game.bag.position;
    return game.bag.stones[game.bag.position];
}

std::int16_t bag_left() {
    return static_cast<std::int16_t>(STONE_COUNT - game.bag.position);
}

StoneId bag_stone_at(int index) {
    if (index < 0 || index >= STONE_COUNT) return 0;
    return game.bag.stones[index];
}

void bag_load(const std::array<StoneId, STONE_COUNT>& stones) {
    game.bag.stones = stones;
}

// Only a damaged saved game gives a position outside 0..72; keeping it in
// range keeps every later look into the bag inside the table.
void bag_set_position(int position) {
    if (position < 0) position = 0;
    if (position > STONE_COUNT) position = STONE_COUNT;
    game.bag.position = static_cast<std::int16_t>(position);
}

std::array<StoneId, STONE_COUNT> bag_order_of_deal(std::uint32_t deal) {
    const Bag bag = game.bag;
    const dos::RandomState generator = dos::random_state;
    dos::srand(deal);
    bag_shuffle();
    const std::array<StoneId, STONE_COUNT> order = game.bag.stones;
    game.bag = bag;
    dos::random_state = generator;
    return order;
}
