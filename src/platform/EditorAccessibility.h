#pragma once
// What assistive technology is told about the source editors. QScintilla's own accessibility
// counts the characters from the start of the text to the caret on every caret move and repaint,
// which costs milliseconds a keystroke deep in a long source. While no assistive technology
// listens, an editor offers the plain description of a widget instead; once one starts
// listening, editors offer QScintilla's full text interface again.
void installEditorAccessibility();
