// The hint line's texts in tables, one for each kind of situation, and the choice among them.
#include "ui/guide/Hints.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "board/GameBoard.h"

namespace {

// Every text the hint line shows, by what it is said for. {name} stands for a value of the
// situation.
constexpr std::pair<HintStage, std::string_view> StageTexts[] = {
    {HintStage::NoGame, "File > New starts a game"},
    {HintStage::Placing, "{seat}: click the centre of a cross of five free land cells"},
    {HintStage::ChooseSource, "{seat}: choose one of your cells to move from"},
    {HintStage::ChooseTarget, "Choose a neighbour, or the same cell to let go"},
    {HintStage::ComputerMoving, "{seat} is moving"},
    {HintStage::ComputerPaused, "{seat} is to move, paused: P goes on, N steps"},
    {HintStage::ComputerStuck, "{seat} found no move: move for it with the mouse"},
    {HintStage::GameOver, "{seat} Has Won! File > New starts another game"},
};

// HintReason::None has no row, so Say returns an empty string for it. The names in braces must be
// among the fields ReasonSaid passes, because an unknown name vanishes from the text.
constexpr std::pair<HintReason, std::string_view> ReasonTexts[] = {
    {HintReason::StartNearEdge, "A start must keep its whole cross inside the board"},
    {HintReason::StartOnWater, "A start cross must lie on land: part of this one is water"},
    {HintReason::StartTaken, "A start cross may not cover another start"},
    {HintReason::SourceWater, "That cell is water: choose one of your cells"},
    {HintReason::SourceNeutral, "That cell belongs to nobody: choose one of your cells"},
    {HintReason::SourceEnemy, "That cell is {owner}'s: choose one of your cells"},
    {HintReason::NotNeighbour, "Only a neighbour can be reached"},
    {HintReason::CountTooLarge, "Only {count} {units} there"},
    {HintReason::CountBelowOne, "No units to move: the cell was let go"},
    {HintReason::CountNotNumber, "Type the number of units to move"},
    {HintReason::TargetFull, "That cell is full: {full} units already"},
    {HintReason::TooFewForWater, "Only a full stack of {full} can reclaim water"},
    {HintReason::FortNoSource, "Choose the cell first, then Special > Build Fort"},
    {HintReason::FortAlready, "That cell has a fort already"},
    {HintReason::FortTooFew, "A fort costs {price} units: this cell has {count}"},
    {HintReason::SaveNoGame, "No game to save: File > New starts one"},
    {HintReason::SavePlacing, "Nothing to save until every seat has placed its start"},
    {HintReason::SaveOver, "The game is over: nothing to save"},
    {HintReason::Saved, "Saved to {path}"},
};

// The words of a previewed move.
enum class MoveText {
    Merge,
    // Used instead of Merge when some of the units sent found no room.
    MergeFills,
    WalkIn,
    Capture,
    CaptureFort,
    Repelled,
    RepelledFort,
    Tie,
    TieFort,
    Reclaim,
    // A tail that starts with a comma, appended to another text rather than shown alone.
    StayBehind,
};

// The names in braces are filled by OutcomeText, which passes a separate short list for Reclaim
// and StayBehind.
constexpr std::pair<MoveText, std::string_view> MoveTexts[] = {
    {MoveText::Merge, "Merge: the cell grows to {after}"},
    {MoveText::MergeFills, "Merge: the cell fills to {after}, {kept} {stay}"},
    {MoveText::WalkIn, "Move in: the empty cell becomes yours with {after}"},
    {MoveText::Capture, "Attack {sent} against {defenders}: captures, {after} hold it"},
    {MoveText::CaptureFort,
     "Attack the fort of {defenders} with {sent}: captures, {after} hold it"},
    {MoveText::Repelled, "Attack {sent} against {defenders}: repelled, {lost} lost"},
    {MoveText::RepelledFort, "Attack the fort of {defenders} with {sent}: repelled, {lost} lost"},
    {MoveText::Tie, "Attack {sent} against {defenders}: a tie, one survives on each side"},
    {MoveText::TieFort,
     "Attack the fort of {defenders} with {sent}: a tie, one survives on each side"},
    {MoveText::Reclaim, "Reclaim: all {full} units are used up and the water becomes your land"},
    {MoveText::StayBehind, ", {left} {stay} behind"},
};

// The argument's value is ignored: its type alone selects the table, which lets one Say serve
// three enums. A new kind of key needs its own overload. The result is a reference to the array,
// so the range loop in Say still knows its size.
constexpr const auto& TableOf(HintStage) {
    return StageTexts;
}
constexpr const auto& TableOf(HintReason) {
    return ReasonTexts;
}
constexpr const auto& TableOf(MoveText) {
    return MoveTexts;
}

using Fields = std::initializer_list<std::pair<std::string_view, std::string>>;

// Finds the row for id and copies its text character by character, putting a field's value
// wherever a {name} stands. "{seat} is moving" with seat Red becomes "Red is moving".
template <typename Key>
std::string Say(Key id, Fields fields = {}) {
    // Stays empty when the table has no row for id, and the result is then an empty string.
    std::string_view form;
    for (const auto& [key, text] : TableOf(id)) {
        if (key == id) {
            form = text;
        }
    }
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // An opening brace with no closing one after it is copied as ordinary text.
        const std::size_t close = form[i] == '{' ? form.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += form[i];
            continue;
        }
        const std::string_view name = form.substr(i + 1, close - i - 1);
        // A name found in no field adds nothing, and fields the text does not name are ignored, so
        // callers may pass more than one text needs.
        for (const auto& [key, value] : fields) {
            if (key == name) {
                out += value;
            }
        }
        // Continues after the closing brace. Inserted values are not scanned again, so braces
        // inside a seat's name or a path come out unchanged.
        i = close;
    }
    return out;
}

std::string Number(int n) {
    return std::to_string(n);
}

// Passes every field for any reason and lets the text pick. A count of 1 reads "Only 1 unit is
// there", a count of 4 "Only 4 units are there".
std::string ReasonSaid(const HintSituation& s, HintReason reason) {
    return Say(reason, {{"owner", s.Owner},
                        {"count", Number(s.Count)},
                        {"units", s.Count == 1 ? "unit is" : "units are"},
                        {"path", s.Path},
                        {"price", Number(GameBoard::FortPrice)},
                        {"full", Number(GameBoard::MaxUnits)}});
}

std::string Stay(int n) {
    return n == 1 ? "stays" : "stay";
}

}  // namespace

// Lists the refusals by name without a default, so a compiler that checks enum switches can point
// at a new one.
HintReason ReasonFor(Refusal why) {
    switch (why) {
        case Refusal::StartNearEdge:
            return HintReason::StartNearEdge;
        case Refusal::StartOnWater:
            return HintReason::StartOnWater;
        case Refusal::StartTaken:
            return HintReason::StartTaken;
        case Refusal::SourceWater:
            return HintReason::SourceWater;
        case Refusal::SourceNeutral:
            return HintReason::SourceNeutral;
        case Refusal::SourceEnemy:
            return HintReason::SourceEnemy;
        case Refusal::NotNeighbour:
            return HintReason::NotNeighbour;
        case Refusal::CountBelowOne:
            return HintReason::CountBelowOne;
        // The same fact seen from the other side: the source has too few units, so the count typed
        // is too large.
        case Refusal::TooFewUnits:
            return HintReason::CountTooLarge;
        case Refusal::Full:
            return HintReason::TargetFull;
        case Refusal::TooFewForWater:
            return HintReason::TooFewForWater;
        case Refusal::NoSource:
            return HintReason::FortNoSource;
        case Refusal::FortAlready:
            return HintReason::FortAlready;
        case Refusal::FortPrice:
            return HintReason::FortTooFew;
        // These give None, which HintText treats as no reason, so the line goes on to its other
        // choices.
        case Refusal::None:
        case Refusal::NotYourGo:
        case Refusal::OffBoard:
            break;
    }
    return HintReason::None;
}

namespace {}  // namespace

std::string OutcomeText(const MoveEffect& o) {
    // Only the merge texts use this. Sending 9 from a cell of 9 onto a cell of 6 leaves 6 at the
    // source: 6 - (9 - 9) = 6 had no room.
    const int kept = o.SourceAfter - (o.SourceBefore - o.Sent);  // sent, but with no room
    // The braces initialise fields directly, so the strings live as long as fields does. A copy of
    // the list would not own them and must not outlive this call.
    const Fields fields = {{"sent", Number(o.Sent)},
                           {"defenders", Number(o.TargetBefore)},
                           {"after", Number(o.TargetAfter)},
                           {"kept", Number(kept)},
                           {"stay", Stay(kept)},
                           {"lost", Number(o.Sent)}};
    // Empty when the source is left with nothing. With 9 at the source and 7 sent it reads ", 2
    // stay behind".
    const std::string left =
        o.SourceAfter > 0 ? Say(MoveText::StayBehind,
                                {{"left", Number(o.SourceAfter)}, {"stay", Stay(o.SourceAfter)}})
                          : "";
    switch (o.Result) {
        case MoveResult::Refused:
        case MoveResult::FortBuilt: {
            HintSituation s;
            // The refusal texts speak of what the source holds, not of what was asked for: 7 asked
            // of a cell of 5 gives "Only 5 units are there".
            s.Count = o.SourceBefore;
            return ReasonSaid(s, ReasonFor(o.Why));
        }
        case MoveResult::Merged:
            return kept > 0 ? Say(MoveText::MergeFills, fields) : Say(MoveText::Merge, fields);
        case MoveResult::WalkedIn:
            return Say(MoveText::WalkIn, fields) + left;
        case MoveResult::Captured:
            // TargetFort was read before the move, so the words fit the cell that was attacked.
            // Seven of 9 units against 5 read "Attack 7 against 5: captures, 4 hold it, 2 stay
            // behind".
            return Say(o.TargetFort ? MoveText::CaptureFort : MoveText::Capture, fields) + left;
        case MoveResult::Repelled:
            return Say(o.TargetFort ? MoveText::RepelledFort : MoveText::Repelled, fields) + left;
        case MoveResult::Tie:
            // No tail here, although the source may hold units: the text already accounts for the
            // survivor on each side.
            return Say(o.TargetFort ? MoveText::TieFort : MoveText::Tie, fields);
        case MoveResult::Reclaimed:
            return Say(MoveText::Reclaim, {{"full", Number(GameBoard::MaxUnits)}});
    }
    // A result with no case above gives an empty text.
    return {};
}

// Works by rank, and the first match wins: a reason, then the move's preview, then the trouble
// with the pointed cell, then the stage's own text. Moving a block changes which message hides
// which.
std::string HintText(const HintSituation& s) {
    if (s.Reason != HintReason::None) {
        // A stalled game waits for the mouse however long it takes: a passing message must not
        // hide that.
        if (s.Stage == HintStage::ComputerStuck) {
            return ReasonSaid(s, s.Reason) + "; " + Say(s.Stage, {{"seat", s.Seat}});
        }
        return ReasonSaid(s, s.Reason);
    }
    // Preview may be unset in this stage, for instance when the pointer is on no neighbour; the
    // stage's general text is used then.
    if (s.Stage == HintStage::ChooseTarget && s.Preview) {
        return OutcomeText(*s.Preview);
    }
    // Pointed counts only in these two stages, so a value left in it at any other stage is
    // ignored.
    if (s.Pointed != HintReason::None &&
        (s.Stage == HintStage::Placing || s.Stage == HintStage::ChooseSource)) {
        return ReasonSaid(s, s.Pointed);
    }
    // A caller may leave the stage at ComputerMoving and set Paused; the paused wording is chosen
    // here.
    if (s.Stage == HintStage::ComputerMoving && s.Paused) {
        return Say(HintStage::ComputerPaused, {{"seat", s.Seat}});
    }
    const std::string said = Say(s.Stage, {{"seat", s.Seat}});
    // A person's go while computer play is held: the computers' next move will wait.
    return s.Paused && s.Stage == HintStage::ChooseSource ? said + " (computers paused)" : said;
}
