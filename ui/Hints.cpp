// The hint line's texts in one table, and the choice among them.
#include "ui/Hints.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "board/GameBoard.h"

namespace {

// Turns the situation of the game into the one line of text shown as a hint. HintText chooses what
// to speak about: a reason first, then the preview of a move, then the cell pointed at, and last
// the prompt of the stage. Small switches map each of these to a Text, and Say looks that up in
// the Texts table and fills in its named values. OutcomeText words a previewed move from its
// counts before and after, and sends a refused one back through the reason texts. Nothing is
// remembered between calls.
enum class Text {
    NoGame,
    Placing,
    ChooseSource,
    ChooseTarget,
    ComputerMoving,
    ComputerStuck,
    GameOver,
    StartNearEdge,
    StartOnWater,
    StartTaken,
    SourceWater,
    SourceNeutral,
    SourceEnemy,
    NotNeighbour,
    CountTooLarge,
    CountBelowOne,
    CountNotNumber,
    TargetFull,
    TooFewForWater,
    FortNoSource,
    FortAlready,
    FortTooFew,
    SaveNoGame,
    SavePlacing,
    SaveOver,
    Saved,
    Merge,
    MergeFills,
    WalkIn,
    Capture,
    CaptureFort,
    Repelled,
    RepelledFort,
    Tie,
    TieFort,
    Reclaim,
    StayBehind,
};

// Every text the hint line shows. {name} stands for a value of the situation.
constexpr std::pair<Text, std::string_view> Texts[] = {
    {Text::NoGame, "File > New starts a game"},
    {Text::Placing, "{seat}: click the centre of a cross of five free land cells"},
    {Text::ChooseSource, "{seat}: choose one of your cells to move from"},
    {Text::ChooseTarget, "Choose a neighbour, or the same cell to let go"},
    {Text::ComputerMoving, "{seat} is moving"},
    {Text::ComputerStuck, "{seat} found no move: move for it with the mouse"},
    {Text::GameOver, "{seat} has won: File > New starts another game"},
    {Text::StartNearEdge, "A start must keep its whole cross inside the board"},
    {Text::StartOnWater, "A start cross must lie on land: part of this one is water"},
    {Text::StartTaken, "A start cross may not cover another start"},
    {Text::SourceWater, "That cell is water: choose one of your cells"},
    {Text::SourceNeutral, "That cell belongs to nobody: choose one of your cells"},
    {Text::SourceEnemy, "That cell is {owner}'s: choose one of your cells"},
    {Text::NotNeighbour, "Only a neighbour can be reached"},
    {Text::CountTooLarge, "Only {count} {units} there"},
    {Text::CountBelowOne, "No units to move: the cell was let go"},
    {Text::CountNotNumber, "Type the number of units to move"},
    {Text::TargetFull, "That cell is full: {full} units already"},
    {Text::TooFewForWater, "Only a full stack of {full} can reclaim water"},
    {Text::FortNoSource, "Choose the cell first, then Special > Build Fort"},
    {Text::FortAlready, "That cell has a fort already"},
    {Text::FortTooFew, "A fort costs {price} units: this cell has {count}"},
    {Text::SaveNoGame, "No game to save: File > New starts one"},
    {Text::SavePlacing, "Nothing to save until every seat has placed its start"},
    {Text::SaveOver, "The game is over: nothing to save"},
    {Text::Saved, "Saved to {path}"},
    {Text::Merge, "Merge: the cell grows to {after}"},
    {Text::MergeFills, "Merge: the cell fills to {after}, {kept} {stay}"},
    {Text::WalkIn, "Move in: the empty cell becomes yours with {after}"},
    {Text::Capture, "Attack {sent} against {defenders}: captures, {after} hold it"},
    {Text::CaptureFort, "Attack the fort of {defenders} with {sent}: captures, {after} hold it"},
    {Text::Repelled, "Attack {sent} against {defenders}: repelled, {lost} lost"},
    {Text::RepelledFort, "Attack the fort of {defenders} with {sent}: repelled, {lost} lost"},
    {Text::Tie, "Attack {sent} against {defenders}: a tie, one survives on each side"},
    {Text::TieFort, "Attack the fort of {defenders} with {sent}: a tie, one survives on each side"},
    {Text::Reclaim, "Reclaim: all 9 units are used up and the water becomes your land"},
    {Text::StayBehind, ", {left} {stay} behind"},
};

using Fields = std::initializer_list<std::pair<std::string_view, std::string>>;

// Builds a line by copying the table's form and replacing each {name} with the field of that name.
// With after = 7, the Merge form becomes "Merge: the cell grows to 7". An id without a row in
// Texts gives an empty string, so a new Text needs its row too.
std::string Say(Text id, Fields fields = {}) {
    std::string_view form;
    for (const auto& [key, text] : Texts) {
        if (key == id) {
            form = text;
        }
    }
    std::string out;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // An opening brace that is never closed also yields npos and is copied as an ordinary
        // character.
        const std::size_t close = form[i] == '{' ? form.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out += form[i];
            continue;
        }
        // For "{seat}" at position 0, close is 5 and the name is the 4 characters from position 1.
        const std::string_view name = form.substr(i + 1, close - i - 1);
        // A name that matches no field adds nothing, so the placeholder just vanishes. Values are
        // not scanned again: a brace inside a seat name or a path appears as it is.
        for (const auto& [key, value] : fields) {
            if (key == name) {
                out += value;
            }
        }
        // Continues from the closing brace, which the loop's own increment then steps over.
        i = close;
    }
    return out;
}

std::string Number(int n) {
    return std::to_string(n);
}

// There is no default label, so a compiler that checks enum switches can report a reason added
// without a case.
Text ReasonText(HintReason reason) {
    switch (reason) {
        case HintReason::StartNearEdge:
            return Text::StartNearEdge;
        case HintReason::StartOnWater:
            return Text::StartOnWater;
        case HintReason::StartTaken:
            return Text::StartTaken;
        case HintReason::SourceWater:
            return Text::SourceWater;
        case HintReason::SourceNeutral:
            return Text::SourceNeutral;
        case HintReason::SourceEnemy:
            return Text::SourceEnemy;
        case HintReason::NotNeighbour:
            return Text::NotNeighbour;
        case HintReason::CountTooLarge:
            return Text::CountTooLarge;
        case HintReason::CountBelowOne:
            return Text::CountBelowOne;
        case HintReason::CountNotNumber:
            return Text::CountNotNumber;
        case HintReason::TargetFull:
            return Text::TargetFull;
        case HintReason::TooFewForWater:
            return Text::TooFewForWater;
        case HintReason::FortNoSource:
            return Text::FortNoSource;
        case HintReason::FortAlready:
            return Text::FortAlready;
        case HintReason::FortTooFew:
            return Text::FortTooFew;
        case HintReason::SaveNoGame:
            return Text::SaveNoGame;
        case HintReason::SavePlacing:
            return Text::SavePlacing;
        case HintReason::SaveOver:
            return Text::SaveOver;
        case HintReason::Saved:
            return Text::Saved;
        // HintText tests for None before it asks for a reason's text, so the fallback below is not
        // reached from there.
        case HintReason::None:
            break;
    }
    return Text::NoGame;
}

// Hands over the values of all reason texts at once; Say uses just those the chosen form names. A
// count of 1 reads "Only 1 unit is there", a count of 3 "Only 3 units are there".
std::string ReasonSaid(const HintSituation& s, HintReason reason) {
    return Say(ReasonText(reason), {{"owner", s.Owner},
                                    {"count", Number(s.Count)},
                                    {"units", s.Count == 1 ? "unit is" : "units are"},
                                    {"path", s.Path},
                                    {"price", Number(GameBoard::FortPrice)},
                                    {"full", Number(GameBoard::MaxUnits)}});
}

// The verb for the {stay} placeholder: "1 stays", but "2 stay".
std::string Stay(int n) {
    return n == 1 ? "stays" : "stay";
}

// The forms chosen here may use {seat} only, as that is the single field HintText passes with
// them.
Text StageText(HintStage stage) {
    switch (stage) {
        case HintStage::NoGame:
            return Text::NoGame;
        case HintStage::Placing:
            return Text::Placing;
        case HintStage::ChooseSource:
            return Text::ChooseSource;
        case HintStage::ChooseTarget:
            return Text::ChooseTarget;
        case HintStage::ComputerMoving:
            return Text::ComputerMoving;
        case HintStage::ComputerStuck:
            return Text::ComputerStuck;
        case HintStage::GameOver:
            return Text::GameOver;
    }
    return Text::NoGame;
}

// Why the board refused a previewed move, in the words of a refused click.
HintReason RefusalReason(const MoveEffect& o) {
    // Full and NoReclaim have reasons of their own. Any other result is put down to the count:
    // below 1 there was nothing to send, otherwise more was asked for than the source holds.
    switch (o.Result) {
        case MoveResult::Full:
            return HintReason::TargetFull;
        case MoveResult::NoReclaim:
            return HintReason::TooFewForWater;
        default:
            return o.Sent < 1 ? HintReason::CountBelowOne : HintReason::CountTooLarge;
    }
}

}  // namespace

std::string OutcomeText(const MoveEffect& o) {
    // From 7 units, 5 are sent and 4 remain: 4 - (7 - 5) = 2 of those sent stayed in the source.
    const int kept = o.SourceAfter - (o.SourceBefore - o.Sent);  // sent, but with no room
    // The list's backing array lives as long as this variable, which covers the Say calls below. A
    // copy of fields kept after the return would dangle.
    const Fields fields = {{"sent", Number(o.Sent)},
                           {"defenders", Number(o.TargetBefore)},
                           {"after", Number(o.TargetAfter)},
                           {"kept", Number(kept)},
                           {"stay", Stay(kept)},
                           {"lost", Number(o.Sent)}};
    // A tail such as ", 3 stay behind", appended to the texts for WalkIn, Capture and Repelled. It
    // is empty when the source is left with no units, so it can be appended without a test.
    const std::string left =
        o.SourceAfter > 0 ? Say(Text::StayBehind,
                                {{"left", Number(o.SourceAfter)}, {"stay", Stay(o.SourceAfter)}})
                          : "";
    switch (o.Kind) {
        case MoveKind::Refused: {
            HintSituation s;
            // The refusal texts that can follow need no value from the situation but the count, so
            // the rest of s keeps its defaults.
            s.Count = o.SourceBefore;
            return ReasonSaid(s, RefusalReason(o));
        }
        case MoveKind::Merge:
            // When some units had no room, the text says how many stayed; with kept at 2 it ends
            // in "2 stay".
            return kept > 0 ? Say(Text::MergeFills, fields) : Say(Text::Merge, fields);
        case MoveKind::WalkIn:
            return Say(Text::WalkIn, fields) + left;
        case MoveKind::Capture:
            return Say(o.TargetFort ? Text::CaptureFort : Text::Capture, fields) + left;
        case MoveKind::Repelled:
            return Say(o.TargetFort ? Text::RepelledFort : Text::Repelled, fields) + left;
        case MoveKind::Tie:
            // No tail here: the form itself already says that one unit survives on each side.
            return Say(o.TargetFort ? Text::TieFort : Text::Tie, fields);
        case MoveKind::Reclaim:
            return Say(Text::Reclaim);
    }
    return {};
}

std::string HintText(const HintSituation& s) {
    // A reason outranks everything else, even a preview that is available at the same time.
    if (s.Reason != HintReason::None) {
        return ReasonSaid(s, s.Reason);
    }
    // A preview counts in the ChooseTarget stage alone; without one, that stage falls through to
    // its own prompt.
    if (s.Stage == HintStage::ChooseTarget && s.Preview) {
        return OutcomeText(*s.Preview);
    }
    // What is wrong with the pointed cell is told only while a start or a source is being chosen;
    // in other stages Pointed is ignored.
    if (s.Pointed != HintReason::None &&
        (s.Stage == HintStage::Placing || s.Stage == HintStage::ChooseSource)) {
        return ReasonSaid(s, s.Pointed);
    }
    return Say(StageText(s.Stage), {{"seat", s.Seat}});
}
