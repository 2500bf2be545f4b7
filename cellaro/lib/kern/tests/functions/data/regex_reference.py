#!/usr/bin/python3
# Writes regex_reference.tsv: random patterns of the syntax our engine shares with Python's
# re module and with PCRE2 (libpcre2-8, through ctypes); a case is kept only when both agree (ASCII texts, our walk from match to match, no "$" before a line end, no "{,n}", no possessive "++"), each run
# over random texts, with every match re.finditer finds and the groups of the first one.
# Run once from this folder: /usr/bin/python3 regex_reference.py
import ctypes
import random
import re

PCRE2 = ctypes.CDLL("libpcre2-8.so.0")
PCRE2.pcre2_compile_8.restype = ctypes.c_void_p
PCRE2.pcre2_compile_8.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint32,
                                  ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_size_t),
                                  ctypes.c_void_p]
PCRE2.pcre2_match_data_create_from_pattern_8.restype = ctypes.c_void_p
PCRE2.pcre2_match_data_create_from_pattern_8.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
PCRE2.pcre2_match_8.restype = ctypes.c_int
PCRE2.pcre2_match_8.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t,
                                ctypes.c_size_t, ctypes.c_uint32, ctypes.c_void_p,
                                ctypes.c_void_p]
PCRE2.pcre2_get_ovector_pointer_8.restype = ctypes.POINTER(ctypes.c_size_t)
PCRE2.pcre2_get_ovector_pointer_8.argtypes = [ctypes.c_void_p]
PCRE2.pcre2_match_data_free_8.argtypes = [ctypes.c_void_p]
PCRE2.pcre2_code_free_8.argtypes = [ctypes.c_void_p]
CASELESS, DOLLAR_ENDONLY = 0x8, 0x10
UNSET = ctypes.c_size_t(-1).value


def pcre2_walk(pattern, text, ignore, groups):
    """Our walk over the matches with PCRE2: (spans, groups of the first) or None."""
    err, off = ctypes.c_int(), ctypes.c_size_t()
    pat = pattern.encode()
    code = PCRE2.pcre2_compile_8(pat, len(pat), DOLLAR_ENDONLY | (CASELESS if ignore else 0),
                                 ctypes.byref(err), ctypes.byref(off), None)
    if not code:
        return None
    md = PCRE2.pcre2_match_data_create_from_pattern_8(code, None)
    subject = text.encode()
    spans, first = [], None
    at = 0
    while at <= len(subject):
        rc = PCRE2.pcre2_match_8(code, subject, len(subject), at, 0, md, None)
        if rc < 0:
            break
        ov = PCRE2.pcre2_get_ovector_pointer_8(md)
        b, e = ov[0], ov[1]
        if first is None:
            first = []
            for g in range(1, groups + 1):
                gb, ge = (ov[2 * g], ov[2 * g + 1]) if g < rc else (UNSET, UNSET)
                first.append("-" if gb == UNSET else "%d-%d" % (gb, ge))
        spans.append("%d-%d" % (b, e))
        at = e if e > b else e + 1
    PCRE2.pcre2_match_data_free_8(md)
    PCRE2.pcre2_code_free_8(code)
    return spans, first

random.seed(20261216)
ALPHABET = "aabbc1 _-.x"
ATOMS = ["a", "b", "c", "1", "x", ".", "\\d", "\\w", "\\s", "\\D", "\\W", "\\S", "[ab]", "[^a]",
         "[a-c1]", "[]a]", "[a-]", "[\\d.]", "\\.", "\\-", " ", "_"]
ANCHORS = ["^", "$", "\\b", "\\B"]
QUANTS = ["", "", "", "*", "+", "?", "*?", "+?", "??", "{2}", "{1,2}", "{0,}", "{2,3}?", "{1,}"]


# Python lets a repeated group match empty once where our engine refuses an empty iteration
# beyond the minimum, so matches and groups may differ there: patterns with a repeated group
# that can match empty are left out.
def pattern(depth=0):
    """The pattern, whether it can match empty, and whether its groups are comparable."""
    alts = []
    nullable_any = False
    comparable = True
    for _ in range(random.choice([1, 1, 1, 2, 3])):
        seq = []
        nullable = True
        for _ in range(random.randint(0, 4)):
            r = random.random()
            quant = random.choice(QUANTS)
            if r < 0.12 and depth < 3:
                inner, inner_null, inner_ok = pattern(depth + 1)
                comparable = comparable and inner_ok
                atom = random.choice(["(", "(?:"]) + inner + ")"
                if quant and inner_null:
                    comparable = False
                atom_null = inner_null
            elif r < 0.2:
                seq.append(random.choice(ANCHORS))
                continue
            else:
                atom = random.choice(ATOMS)
                atom_null = False
            seq.append(atom + quant)
            may_skip = quant.startswith(("*", "?", "{0"))
            nullable = nullable and (atom_null or may_skip)
        alts.append("".join(seq))
        nullable_any = nullable_any or nullable
    return "|".join(alts), nullable_any, comparable


def text():
    return "".join(random.choice(ALPHABET) for _ in range(random.randint(0, 12)))


def esc(s):
    return s.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


rows = []
seen = set()
differ = 0  # cases where the two references disagree: left out
while len(rows) < 1500:
    p, _, comparable = pattern()
    if p in seen or not comparable:
        continue
    seen.add(p)
    # "$" is the end of the text only; Python's \Z says the same.
    py = p.replace("$", "\\Z")
    flags = re.ASCII
    ignore = random.random() < 0.25
    if ignore:
        flags |= re.IGNORECASE
    try:
        rx = re.compile(py, flags)
    except re.error:
        continue
    for _ in range(3):
        t = text()
        if not t and "\\B" in p:
            t = "a"  # Python's \B never matches in an empty text; ours matches there
        if ignore:
            t = "".join(ch.upper() if random.random() < 0.5 else ch for ch in t)
        # Our walk over the matches: after an empty match the next search starts one further.
        ms = []
        at = 0
        while at <= len(t):
            m = rx.search(t, at)
            if m is None:
                break
            ms.append(m)
            at = m.end() if m.end() > m.start() else m.end() + 1
        spans = ",".join("%d-%d" % m.span() for m in ms) or "none"
        groups = "none"
        if ms:
            groups = ",".join("-" if g is None else "%d-%d" % (m.start(i + 1), m.end(i + 1))
                              for i, g in enumerate(ms[0].groups())
                              for m in [ms[0]])
        other = pcre2_walk(p, t, ignore, rx.groups)
        if other is None:
            differ += 1
            continue
        o_spans = ",".join(other[0]) or "none"
        o_groups = "none" if other[1] is None else ",".join(other[1]) or "."
        if (o_spans, o_groups) != (spans, groups or "."):
            differ += 1
            continue
        rows.append("\t".join([esc(p), esc(t), "1" if ignore else "0", spans, groups or "."]))

print("%d cases, %d left out where Python and PCRE2 disagree" % (len(rows), differ))
with open("regex_reference.tsv", "w") as f:
    f.write("# pattern\ttext\tignore_case\tall matches start-end\tgroups of the first match\n")
    f.write("\n".join(rows) + "\n")
