// Removes the three kinds of comments from a configuration text in place.
#pragma once

// Removes "//" to the line feed, then "/*" to "*/", then ";" to the line feed, each through its closer.
// Openers inside double quotes do not count; a comment whose closer is missing stays with everything
// after it. The line feed goes with a line comment, so the text before it joins the next line.
void StripComments(char* text);
