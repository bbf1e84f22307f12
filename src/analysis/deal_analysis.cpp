// What is known of the deal being played, each answer worked out when first
// asked for and kept until another deal is named.
#include "analysis/analysis.h"

// One shared record holds every answer, and the getters return references into it, so a later call
// that replaces an answer changes what earlier callers hold. Name a deal with analysis_start
// before asking for its par or person-like play; the verdict works from the position passed in.
DealAnalysis deal_analysis;

void analysis_start(const DealOrder& order) {
    // Naming the same order again keeps a half-finished par search too.
    if (deal_analysis.named && deal_analysis.order == order) return;
    deal_analysis = DealAnalysis{};
    deal_analysis.order = order;
    deal_analysis.named = true;
}

bool analysis_par_step(std::int32_t max_positions) {
    DealAnalysis& a = deal_analysis;
    if (a.par_known) return true;
    if (!a.par_search_begun) {
        par_begin(a.par_search, a.order);
        a.par_search_begun = true;
    }
    a.par_known = par_step(a.par_search, max_positions, a.par);
    if (a.par_known) a.par_search = ParSearch{};  // its memory back
    return a.par_known;
}

// Finishes whatever search analysis_par_step began; slice size never alters the par, since
// par_step pauses only between whole expansions.
const Par& analysis_par() {
    while (!analysis_par_step(PAR_BUDGET)) {
    }
    return deal_analysis.par;
}

const Play& analysis_person_like() {
    DealAnalysis& a = deal_analysis;
    if (!a.person_like_known) {
        a.person_like = person_like_play(a.order);
        a.person_like_known = true;
    }
    return a.person_like;
}

const GameVerdict& analysis_verdict(const GameState& reached) {
    DealAnalysis& a = deal_analysis;
    // Score and history are not compared.
    const bool same = a.verdict_known && a.verdict_of.board == reached.board &&
                      a.verdict_of.bag.position == reached.bag.position &&
                      a.verdict_of.bag.stones == reached.bag.stones;
    if (!same) {
        a.verdict = game_verdict(reached);
        a.verdict_of = reached;
        a.verdict_known = true;
    }
    return a.verdict;
}
