"""Builds the throwaway theme for one catalogue entry: the entry's text goes
where a theme writer would paste it, with whatever the user would add to
make it run (a call of the function it defines, the entry whose function it
uses, a plain value where it holds a placeholder).

Every entry's own output is framed by the comments ENTRY_START and
ENTRY_END, so that a probe can tell it from the rest of the page. Inside a
template entry, the text its own markup leaves outside any element of its
own (as a note after a PHP closing tag is) is framed by BARE_START and
BARE_END: a visitor sees it, and a template is never meant to show it.
"""

import html.parser
import json
import re
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

SKELETON = Path(__file__).with_name("theme")
ENTRY_START = "<!--quillo-entry-->"
ENTRY_END = "<!--/quillo-entry-->"
BARE_START = "<!--quillo-bare-->"
BARE_END = "<!--/quillo-bare-->"

# Entries for functions.php: everything on the last page but the link.
FUNCTIONS = set(range(72, 99))
# Template tags that need the post of the loop around them; every other
# template entry goes after the header, outside the loop.
IN_LOOP = {19, 20, 21, 28, 29, 30, 31, 32, 33, 37, 38}
# Entries that take the place of a part of index.php: the main loop, or the
# call that pulls in header.php, sidebar.php, footer.php or comments.php.
REPLACES = {22: "LOOP", 23: "LOOP", 24: "HEADER", 25: "SIDEBAR", 26: "FOOTER", 27: "COMMENTS"}
# What the user pastes around an entry, where its own comment asks for it.
WRAPPED = {18: ('<ul class="nav">', "</ul>")}  # "此代码放入导航菜单ul中"
# Entries that call a function another entry defines: both are pasted.
COMPANIONS = {86: [82]}
# Entries that only define functions: the call a theme makes, and where.
CALLS = {
    82: [("IN_LOOP", "<?php post_thumbnail_src(); ?>")],
    84: [("IN_LOOP", "<?php my_get_previous_post(); ?>")],
    85: [("IN_LOOP", "<?php my_get_next_post(); ?>")],
    86: [("IN_LOOP", "<?php link_post(); ?>")],
    97: [("OUTSIDE", "<?php attachmentimage(); ?>")],
    98: [("OUTSIDE", "<?php max_comment_user(); ?>"),
         ("IN_LOOP", "<?php echo get_post_image( get_the_ID(), 'large', true ); comments_data( get_the_ID() ); ?>")],
}
# Placeholders the user replaces with values of their own. The values may
# name the test's services, given by the context.
PLACEHOLDERS = {
    81: {f"'头像地址{n}'": f"'http://127.0.0.1/avatar{n}.png'" for n in range(1, 6)},
    83: {'"替换为您的APPID"': '"20240101000001"', '"替换为您的密钥"': '"quillo-secret-key"'},
    90: {"判断是否开启维护模式": "true"},
    92: {"'发件人名称'": "'Quillo Test'", "'邮件地址'": "'wordpress@quillo.test'",
         "'SMTP服务器地址'": "'127.0.0.1'", "'SMTP服务器端口'": "'{smtp_port}'",
         "'邮箱'": "'quillo'", "'密码'": "'quillo-password'"},
    93: {"'你的域名'": "'www.quillo.test'", "'你的token'": "'quillo-token'"},
}

DEFAULT_SLOTS = {
    "HEADER": "<?php get_header(); ?>",
    "OUTSIDE": "",
    "LOOP": """<?php if ( have_posts() ) : while ( have_posts() ) : the_post(); ?>
<article id="post-<?php the_ID(); ?>">
<h2><a href="<?php the_permalink(); ?>"><?php the_title(); ?></a></h2>
<?php the_content(); ?>
@IN_LOOP@
</article>
<?php endwhile; endif; ?>""",
    "COMMENTS": "<?php if ( is_singular() ) { comments_template(); } ?>",
    "SIDEBAR": "<?php get_sidebar(); ?>",
    "FOOTER": "<?php get_footer(); ?>",
}


@dataclass
class Entry:
    """What the theme is built from. `placement` overrides the tables above
    for a text that is not a catalogue entry (the harness's own fixtures)."""
    number: int
    text: str
    placement: str | None = None
    companions: list["Entry"] = field(default_factory=list)
    # What the catalogue notes of the entry: {"since", "use"}, or None.
    deprecated: dict | None = None


def _fill_placeholders(entry, text, context):
    for placeholder, value in PLACEHOLDERS.get(entry.number, {}).items():
        if placeholder not in text:
            raise ValueError(f"entry {entry.number} no longer holds the placeholder {placeholder}")
        text = text.replace(placeholder, value.format(**context))
    return text


def _split_for_functions(text):
    """A template entry whose own comment sends the rest of it to
    functions.php: (template part, functions.php part)."""
    lines = text.split("\n")
    for index, line in enumerate(lines):
        if line.startswith("//") and "functions.php" in line:
            return "\n".join(lines[:index]), "\n".join(lines[index:])
    return text, ""


# Elements with no end tag, and those whose content is not markup.
_VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
_RAW_TEXT = {"script", "style", "textarea", "title"}


def _php_tokens(text):
    """The text as PHP reads it: [(is inline markup, source)], from PHP's
    own tokenizer, so that a closing tag in a comment ends it as PHP does."""
    code = ("echo json_encode(array_map(fn($t) => is_array($t) ? [$t[0] === T_INLINE_HTML, $t[1]] : [false, $t],"
            " token_get_all(stream_get_contents(STDIN))));")
    tokens = json.loads(subprocess.run(["php", "-r", code], input=text, capture_output=True, text=True,
                                       check=True).stdout)
    merged = []
    for inline, source in tokens:
        if merged and merged[-1][0] == inline:
            merged[-1][1] += source
        else:
            merged.append([inline, source])
    return merged


def mark_bare_text(text):
    """Frames each run of visible text that the entry's markup writes
    outside every element it opens itself. PHP blocks are taken to leave
    the markup's state as they found it, as a template tag does."""
    state = "text"  # or "tag", "comment", "raw"
    depth = 0
    tag = None  # (is an end tag, name) of the tag being read
    raw_end = None
    quote = None
    out = []
    for inline, source in _php_tokens(text):
        if not inline:
            out.append(source)
            continue
        run = []

        def flush():
            if "".join(run).strip():
                out.append(BARE_START + "".join(run) + BARE_END)
            else:
                out.append("".join(run))
            run.clear()

        i = 0
        while i < len(source):
            c = source[i]
            if state == "text":
                opening = re.match(r"<(/?)([A-Za-z][\w-]*)|<!--|<!", source[i:])
                if opening:
                    flush()
                    if opening.group(0) == "<!--":
                        state = "comment"
                    else:
                        state = "tag"
                        tag = (opening.group(1) == "/", (opening.group(2) or "").lower())
                    out.append(opening.group(0))
                    i += len(opening.group(0))
                    continue
                (run if depth == 0 else out).append(c)
            elif state == "comment":
                if source.startswith("-->", i):
                    state = "text"
                    out.append("-->")
                    i += 3
                    continue
                out.append(c)
            elif state == "raw":
                if source[i:].lower().startswith(raw_end):
                    state = "text"
                    continue
                out.append(c)
            else:  # inside a tag
                out.append(c)
                if quote:
                    quote = None if c == quote else quote
                elif c in "\"'":
                    quote = c
                elif c == ">":
                    state = "text"
                    end, name = tag
                    if end:
                        depth = max(0, depth - 1)
                    elif name and name not in _VOID and not source[:i].endswith("/"):
                        depth += 1
                        if name in _RAW_TEXT:
                            state, raw_end = "raw", f"</{name}"
            i += 1
        flush()
    return "".join(out)


def _framed(text):
    return f"{ENTRY_START}\n{text}\n{ENTRY_END}"


def parts(entry, context):
    """The theme's functions.php and index.php for an entry."""
    functions = []
    slots = dict(DEFAULT_SLOTS)
    in_loop = []
    outside = []
    for companion in entry.companions:
        functions.append(companion.text)
    text = _fill_placeholders(entry, entry.text, context)
    placement = entry.placement or (
        "functions" if entry.number in FUNCTIONS else
        REPLACES.get(entry.number) or ("IN_LOOP" if entry.number in IN_LOOP else "OUTSIDE"))
    if placement == "none":
        pass
    elif placement == "functions":
        functions.append(text)
    else:
        template, rest = _split_for_functions(text)
        if rest:
            functions.append(rest)
        before, after = WRAPPED.get(entry.number, ("", ""))
        framed = _framed(before + mark_bare_text(template) + after)
        if placement == "IN_LOOP":
            in_loop.append(framed)
        elif placement == "OUTSIDE":
            outside.append(framed)
        else:
            slots[placement] = framed
    for slot, call in CALLS.get(entry.number, []):
        (in_loop if slot == "IN_LOOP" else outside).append(_framed(call))
    slots["OUTSIDE"] = "\n".join(outside)
    index = (SKELETON / "index.php.in").read_text()
    for slot, value in slots.items():
        index = index.replace(f"@{slot}@", value)
    index = index.replace("@IN_LOOP@", "\n".join(in_loop))
    return "<?php\n" + "\n".join(functions) + "\n", index


def build(themes, slug, entry, context):
    """Writes the theme into themes/slug and returns its folder."""
    folder = Path(themes) / slug
    folder.mkdir()
    functions, index = parts(entry, context)
    (folder / "functions.php").write_text(functions)
    (folder / "index.php").write_text(index)
    (folder / "style.css").write_text((SKELETON / "style.css").read_text().replace("@NAME@", slug))
    for name in ("header.php", "footer.php", "sidebar.php", "comments.php"):
        (folder / name).write_text((SKELETON / name).read_text())
    return folder


def entry_output(body):
    """The output of the entry's framed parts in a page, in page order,
    without the line ends around it (PHP eats the one after a closing tag)."""
    return [part.strip("\n") for part in re.findall(re.escape(ENTRY_START) + "(.*?)" + re.escape(ENTRY_END), body, re.S)]


class _BareText(html.parser.HTMLParser):
    """Collects the visible text between BARE_START and BARE_END, and all
    of the page's visible text."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.inside = False
        self.hidden = 0
        self.found = []
        self.visible = []

    def handle_comment(self, data):
        if f"<!--{data}-->" == BARE_START:
            self.inside = True
            self.found.append("")
        elif f"<!--{data}-->" == BARE_END:
            self.inside = False

    def handle_starttag(self, name, attrs):
        self.hidden += name in ("script", "style")

    def handle_endtag(self, name):
        self.hidden -= name in ("script", "style") and self.hidden > 0

    def handle_data(self, data):
        if self.hidden:
            return
        self.visible.append(data)
        if self.inside:
            self.found[-1] += data


def _parsed(body):
    parser = _BareText()
    parser.feed(body)
    parser.close()
    return parser


def bare_text(body):
    """The visible texts that the entry's markup left outside its elements,
    in page order, each with its white space run together."""
    return [text for text in (" ".join(found.split()) for found in _parsed(body).found) if text]


def visible_text(body):
    """The page's visible text, its white space run together."""
    return " ".join(" ".join(_parsed(body).visible).split())
