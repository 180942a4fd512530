// The fields of the editor framework: each binds controls to its part of the
// registers, loads itself when the window is shown and stores itself on OK.

#include "editors/editor.h"

#include "model/codecs.h"

namespace editors {

namespace {
// With Sense::Normal a checked box means a '1' bit; any other sense inverts the meaning.
bool checkedMeansSet(Sense sense)
{
    return sense == Sense::Normal;
}
} // namespace

void Editor::bindBit(ui::Control& box, int reg, int bit, Sense sense, int circuit)
{
    // Circuit 0 means the bit doesn't depend on a circuit. Otherwise the bit counts only when the
    // variant has that circuit.
    auto exists = [this, circuit] { return circuit == 0 || variant().hasCircuit(circuit); };
    bind({{reg},
          [=, this, &box] {
              // The bit of an absent circuit loads as clear. The box then shows unchecked with
              // Normal sense and checked with an inverted one.
              const bool set = exists() && work_.bits(reg)[bit] == '1';
              setChecked(box, set == checkedMeansSet(sense));
          },
          [=, this, &box] {
              const bool set = box.checked == checkedMeansSet(sense);
              // On store, the bit of an absent circuit is forced to '0' whatever the box shows.
              work_.bits(reg)[bit] = set && exists() ? '1' : '0';
              return true;
          }});
}

void Editor::bindCircuits(int reg, const CircuitBoxes& boxes, Absent absent, Sense sense)
{
    for (int n = 0; n < model::maxCircuits; ++n) {
        // Absent::Kept binds with circuit 0, so the bit is loaded and stored as it is even for
        // missing circuits. Otherwise bit n belongs to circuit n+1. needsCircuit ties each box to
        // its circuit in both cases.
        bindBit(*boxes[n], reg, n, sense, absent == Absent::Kept ? 0 : n + 1);
        needsCircuit(n + 1, {boxes[n]});
    }
}

void Editor::bindCircuits(const CircuitGroup& group)
{
    CircuitBoxes boxes{};
    for (int n = 0; n < model::maxCircuits; ++n)
        boxes[n] = &ctl(group.ids[n]);
    bindCircuits(group.reg, boxes, group.absent, group.sense);
}

void Editor::bindFlag(ui::Control& box, int reg)
{
    bind({{reg},
          [this, &box, reg] { setChecked(box, work_.text(reg) != "00"); },
          [this, &box, reg] {
              // Any stored text other than "00" loads as checked. Storing writes 1 or 0, so "05"
              // becomes 1 after a store.
              work_.setValue(reg, box.checked ? 1 : 0);
              return true;
          }});
}

void Editor::bindRadioBits(const RadioGroup& group, int reg, int lowBit, int width)
{
    ui::Control& first = ctl(group.front().id);
    bind({{reg},
          [=, this] {
              const std::string& bits = work_.bits(reg);
              int value = 0;
              // Bit i of the value comes from bits[lowBit + i]. With lowBit 2 and width 2,
              // bits[2]='1' and bits[3]='0' give value 1.
              for (int i = 0; i < width; ++i)
                  value |= (bits[lowBit + i] == '1') << i;
              selectRadioValue(*this, group, value);
          },
          [=, this, &first] {
              if (!validateRadio(first))
                  return false;
              // A false result from validateRadio stops the store. If no choice is made, the value
              // 0 is stored.
              const int value = radioValue(*this, group).value_or(0);
              for (int i = 0; i < width; ++i)
                  work_.bits(reg)[lowBit + i] = (value >> i) & 1 ? '1' : '0';
              return true;
          }});
}

void Editor::bindRadioValue(const RadioGroup& group, int reg, std::function<int(const std::string&)> decode)
{
    ui::Control& first = ctl(group.front().id);
    bind({{reg},
          [=, this] { selectRadioValue(*this, group, decode(work_.text(reg))); },
          [=, this, &first] {
              if (!validateRadio(first))
                  return false;
              work_.setValue(reg, radioValue(*this, group).value_or(0));
              return true;
          }});
}

void Editor::bindRadioDigit(const std::vector<ui::Control*>& buttons, int reg, int charIndex)
{
    ui::Control& first = *buttons.at(0);
    const int count = static_cast<int>(buttons.size());
    bind({{reg},
          [=, this, &first] {
              const std::string& text = work_.text(reg);
              // A missing character loads as '?'. A non-digit, or a digit beyond the number of
              // buttons, selects no button.
              const char c = charIndex < static_cast<int>(text.size()) ? text[charIndex] : '?';
              const int index = c >= '0' && c <= '9' ? c - '0' : -1;
              setRadioIndex(first, index < count ? index : -1);
          },
          [=, this, &first] {
              if (!validateRadio(first))
                  return false;
              std::string& text = work_.text(reg);
              // Text that is too short is first extended with trailing zeros. For example, "1"
              // with charIndex 2 becomes "100", and then its third character is replaced.
              if (static_cast<int>(text.size()) <= charIndex)
                  text = model::padRightZeros(text, charIndex + 1);
              text[charIndex] = static_cast<char>('0' + radioIndex(first));
              return true;
          }});
}

void Editor::bindSlider(ui::Control& slider, int reg)
{
    bind({{reg},
          [this, &slider, reg] { setSliderPosition(slider, work_.value(reg)); },
          [this, &slider, reg] {
              work_.setValue(reg, slider.position);
              return true;
          }});
}

void Editor::bindListChar(ui::Control& list, int reg, int charIndex, const ListCodes& codes)
{
    bind({{reg},
          [=, this, &list] {
              const std::string& text = work_.text(reg);
              // A missing character loads as '\0'. Codes whose text the list lacks are passed
              // over, and with no match at all the list shows no selection.
              const char c = charIndex < static_cast<int>(text.size()) ? text[charIndex] : '\0';
              for (const ListCode& entry : codes)
                  if (entry.code == c && selectEntry(list, entry.text))
                      return;
              setSelection(list, -1);
          },
          [=, this, &list] {
              const std::string chosen = selectedEntry(list);
              for (const ListCode& entry : codes) {
                  // With no selection nothing is written. Every entry whose text matches writes
                  // its code, so among duplicates the last one wins.
                  if (list.selection < 0 || chosen != entry.text)
                      continue;
                  std::string& text = work_.text(reg);
                  if (static_cast<int>(text.size()) <= charIndex)
                      text = model::padRightZeros(text, charIndex + 1);
                  text[charIndex] = static_cast<char>(entry.code);
              }
              return true;
          }});
}

void Editor::bindInteger(ui::Control& edit, int reg, int minimum, int maximum)
{
    bind({{reg},
          [this, &edit, reg] { setText(edit, std::to_string(work_.value(reg))); },
          [=, this, &edit] {
              int value = 0;
              // When validateInteger returns false, the value isn't written and the step is
              // refused.
              if (!validateInteger(edit.text, minimum, maximum, &value))
                  return false;
              work_.setValue(reg, value);
              return true;
          }});
}

void Editor::bindDecimal(ui::Control& edit, int reg, model::DecimalFormat format, std::function<std::string(int)> shown)
{
    // Without a custom formatter, the value is shown with reg2decimalText in the same format that
    // decimalText2reg parses on store.
    if (!shown)
        shown = [format](int value) { return model::reg2decimalText(value, format); };
    bind({{reg},
          [=, this, &edit] { setText(edit, shown(work_.value(reg))); },
          [=, this, &edit] {
              const model::Noticed<int> value = model::decimalText2reg(edit.text, format);
              // Notices are passed on even when the value is accepted.
              tell(value.notices);
              if (value.value < 0) // the notice says why
                  return false;
              work_.setValue(reg, value.value);
              return true;
          }});
}

void Editor::addStep(std::function<bool()> take, std::vector<int> registers)
{
    // A step with no load action: take runs only on store, and registers lists what it touches.
    bind({std::move(registers), {}, std::move(take)});
}

} // namespace editors
