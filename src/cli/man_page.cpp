// velkaro-cli(1), made from the option and command tables by
// `velkaro-cli --print-man DATE` when the program is built.
#include "cli/commands.h"
#include "cli/parsed_args.h"
#include "cli/rule_options.h"
#include "core/row_status.h"
#include "platform/codepage.h"

namespace velkaro::cli {
namespace {

// Text as roff shows it: backslashes and dashes escaped, no line taken for a request.
std::string Roff(std::string_view text) {
  std::string out;
  // lineStart begins true, so a leading "." or "'" gets "\&" in front and roff does not take the
  // line as a request: ".x-y" becomes "\&.x\-y"; backslashes become "\e" so they print rather than
  // escape.
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
    lineStart = c == '\n';
  }
  return out;
}

// Lines joined into one paragraph: roff fills them itself.
std::string Paragraph(std::string_view text) { return Roff(text) + "\n"; }

// A tagged paragraph: the bold option (short name first), then the value in italics, choices
// joined by "|" as in the --help text, and the help filled below it.
std::string OptionEntry(const OptionSpec& o) {
  std::string label;
  if (o.shortName) label += "\\fB\\-" + std::string(1, o.shortName) + "\\fR, ";
  label += "\\fB" + Roff(o.name) + "\\fR";
  if (o.kind != Value::None) {
    std::string value = o.value;
    if (!o.choices.empty()) {
      value = o.choices;
      for (char& c : value)
        if (c == ' ') c = '|';
    }
    label += " \\fI" + Roff(value) + "\\fR";
  }
  return ".TP\n" + label + "\n" + Paragraph(o.help);
}

// Same order as the --help's rule section: --rule first, then each rule's subsection with its
// options in table order; only hidden rows are left out.
std::string RuleOptionsSection() {
  std::string out =
      ".SH RULE OPTIONS\n"
      "The rule options of \\fBpreview\\fR and \\fBrename\\fR. Texts are given as the rule page's boxes hold "
      "them; '' is an emptied box.\n";
  for (const OptionSpec& o : OptionTable())
    if (o.isRuleChoice && !o.hidden) out += OptionEntry(o);
  for (const RuleInfo& rule : RuleList()) {
    out += ".SS \\-\\-rule " + Roff(rule.name) + "\n" + Paragraph(rule.title);
    for (const OptionSpec& o : OptionTable())
      if (o.rule == rule.name && !o.hidden) out += OptionEntry(o);
  }
  return out;
}

std::string CodesList() {
  std::string out;
  // Reason texts are converted from GB18030 to UTF-8; a text that fails to convert yields an empty
  // paragraph under its code.
  for (const ReasonCode& c : AllReasonCodes())
    out += ".TP\n.B " + Roff(c.code) + "\n" + Paragraph(Gb18030ToUtf8(c.text).value_or(""));
  return out;
}

}  // namespace

std::string ManPage(const std::string& date) {
  // The date is used as given by the caller; VELKARO_VERSION is a string literal joined into the
  // title line at compile time.
  std::string out = ".TH VELKARO\\-CLI 1 \"" + date + "\" \"Velkaro " VELKARO_VERSION "\" \"User Commands\"\n";
  out +=
      ".SH NAME\n"
      "velkaro\\-cli \\- rename files by rules and edit MP3 tags, from scripts\n"
      ".SH SYNOPSIS\n";
  for (const CommandSpec& c : CommandTable()) {
    // Synopses are built unwrapped because roff fills lines itself; Roff escapes their dashes and
    // .br keeps each command on a line of its own.
    out += ".B velkaro\\-cli\n" + Roff(Synopsis(c, false)) + "\n.br\n";
  }
  out += ".B velkaro\\-cli\n";
  std::string top;
  // The top-level line: each shown Top option as "\-X | --name", the pieces joined by " | ".
  for (const OptionSpec* o : OptionsOf(Cmd::Top))
    if (!o->hidden) top += (top.empty() ? "" : " | ") + std::string("\\-") + o->shortName + " | " + Roff(o->name);
  out += top + "\n";
  out +=
      ".SH DESCRIPTION\n"
      ".B velkaro\\-cli\n"
      "runs the rules, rename runs, undo and tag operations of\n"
      ".BR velkaro (1)\n"
      "without a window. Names are read and printed in UTF\\-8; the rows' outcomes and reasons, the\n"
      "summaries and the messages for usage errors are in Chinese, as the window shows them.\n"
      ".SH COMMANDS\n";
  for (const CommandSpec& c : CommandTable()) {
    // Each command gets its summary, its notes and its non-rule options; rule commands point to
    // the RULE OPTIONS section instead of repeating it.
    out += ".SS " + Roff(c.name) + "\n" + Paragraph(c.summary + ".");
    if (!c.notes.empty()) out += ".PP\n" + Paragraph(c.notes);
    for (const OptionSpec* o : OptionsOf(c.id))
      if (!o->hidden && !o->IsRuleOption()) out += OptionEntry(*o);
    if (Includes(kRuleCommands, c.id)) out += ".PP\nAnd the rule options below.\n";
  }
  out += RuleOptionsSection();
  // The codes list is appended at run time because it comes from AllReasonCodes.
  out +=
      ".SH JSON ROWS\n"
      "With \\fB\\-\\-json\\fR, \\fBpreview\\fR, \\fBrename\\fR and \\fBundo\\fR print one JSON object a line with the\n"
      "members \\fBold\\fR, \\fBnew\\fR, \\fBfolder\\fR, \\fBoutcome\\fR (ok, trouble, renamed, failed, undone, or\n"
      "skipped for the program's own file or, at undo, a row a killed run never moved),\n"
      "\\fBreason\\fR (the reason in Chinese, \"\" for none) and \\fBcode\\fR (the same reason as a stable English\n"
      "word, \"\" for none). A byte of a name that is not part of a UTF\\-8 character is written as \\eudcHH,\n"
      "as Python's os.fsdecode does; such a name also comes as its exact bytes in hexadecimal, in\n"
      "\\fBold_hex\\fR, \\fBnew_hex\\fR or \\fBfolder_hex\\fR, which jq keeps (it replaces the \\eudcHH escapes).\n"
      "\\fBtags \\-\\-json\\fR prints one object a file: \\fBfile\\fR, \\fBid3v1\\fR and \\fBid3v2\\fR (null when the file has\n"
      "no such tag, else an object of its fields).\n"
      ".PP\nThe codes:\n" +
      CodesList();
  // The exit status text matches kAllSucceeded, kSomeFailed and kUsageError and the exit status
  // paragraph of --help.
  out +=
      ".SH EXIT STATUS\n"
      "0 when everything succeeded, 1 when some item failed (or a preview found a name that would fail),\n"
      "2 for a usage error.\n"
      ".SH EXAMPLES\n"
      ".nf\n"
      "velkaro\\-cli preview \\-\\-prefix trip\\- \\-\\-digits 3 ~/Pictures/2024\n"
      "velkaro\\-cli rename \\-n \\-\\-prefix trip\\- \\-\\-digits 3 ~/Pictures/2024\n"
      "find . \\-name '*.JPG' \\-print0 | velkaro\\-cli rename \\-0 \\-\\-rule case \\-\\-ext lower \\-\n"
      "velkaro\\-cli rename \\-\\-json \\-\\-rule mp3 \\-\\-pattern '#1\\-#2' ~/Music/new | jq \\-r .code\n"
      "velkaro\\-cli undo\n"
      ".fi\n"
      ".SH FILES\n"
      ".TP\n"
      ".I ~/.local/state/velkaro/rename\\-journal.txt\n"
      "The default journal of an installed copy\n"
      ".RB ( $XDG_STATE_HOME\n"
      "replaces\n"
      ".IR ~/.local/state ),\n"
      "shared with the window. A build tree or a portable copy keeps it beside the program;\n"
      ".B VELKARO_SETTINGS_DIR\n"
      "names another folder.\n"
      ".SH SEE ALSO\n"
      ".BR velkaro (1)\n"
      ".SH LICENSE\n"
      "GNU General Public License, version 3 or (at your option) any later version.\n";
  return out;
}

}  // namespace velkaro::cli
