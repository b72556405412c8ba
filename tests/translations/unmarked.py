"""What is left of a text once every pseudo-translated part is taken out."""
import re

MARKED = re.compile(r"⟦[^⟦⟧]*⟧")
# Not words to translate: option names and their value placeholders, the
# programs' names, USB IDs, versions and hex, Qt's own option-parser words
# (translated by Qt's catalogues, which have no pseudo-language).
NOT_WORDS = [
    r"--?[a-z][a-z-]*(\[?=?[A-Z:\[\]]+\]?)?",
    r"<[A-Z:\[\]]+>(\.\.\.)?|\[[A-Z]+\]",
    r"quelmar-d115(-cli|-station)?",
    r"\b[0-9A-F]{4}:[0-9A-F]{4}\b",
    r"\b0x[0-9A-F]+\b",
    r"\bUsage:|\bOptions:|\bArguments:|\[options\]",
    r"Unknown options?|Missing value after|Unexpected value after",
    r"Displays help on commandline options\.|Displays help including Qt specific options\.|"
    r"Displays version information\.",
    # What is typed: the commands and the scenarios' names.
    r"\b(list|info|update|dump|journal|help)\b",
    r"\b(absent|normal|loader|no-echo|bad-verify|unplug-write|silent|stuck|late|no-return|"
    r"leftover-reply|erased|no-access|line|nonesuch|bogus|frobnicate)\b",
    # A developer's log line (Qt's logging categories), not the program's words.
    r"^quelmar\.[a-z.]+: .*$",
]
NOT_WORD = re.compile("|".join(NOT_WORDS), re.MULTILINE)
WORD = re.compile(r"[^\W\d_]{2,}")


def unmarked_words(text):
    """The words of `text` outside every ⟦…⟧, nested ones too."""
    while True:
        stripped = MARKED.sub(" ", text)
        if stripped == text:
            break
        text = stripped
    text = NOT_WORD.sub(" ", text)
    return WORD.findall(text)
