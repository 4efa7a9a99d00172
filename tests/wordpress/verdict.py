"""Whether an entry ran clean: the messages it added to the debug log beyond
those of the snippet-free baseline theme, the pages' statuses, and the
failures its probes found.

A message is one record of the debug log (PHP's fatal errors, warnings,
notices and deprecations, WordPress's "deprecated" and "called incorrectly"
notices, database errors), with the time, the site's folder and the theme's
name taken out so that the same message from two themes compares equal.
"""

import html
import re
from dataclasses import dataclass, field

# Notices that WordPress raises from inside one of its own deprecated calls,
# accepted for an entry whose catalogue note names that call's replacement:
# replacement -> [(pattern of the message, reason)].
RAISED_INSIDE = {
    "wp_list_bookmarks()": [
        # WordPress 6.8 writes the argument as HTML (type =&gt; link); 6.1 as is.
        (r"Function get_categories was called with an argument that is <strong>deprecated</strong>"
         r".*type (=>|=&gt;) link", "raised inside the deprecated get_links_list() by the same call"),
        (r"Function get_links is <strong>deprecated</strong>",
         "raised inside get_links_list(), which calls WordPress's own deprecated get_links()"),
        (r"substr\(\): Passing null to parameter #1 .* in <site>/site/wp-includes/deprecated\.php",
         "raised inside WordPress's deprecated get_links(), which get_links_list() calls"),
    ],
}

# Pages whose status differs from 200 on purpose: entry -> {page: status}.
STATUSES = {
    # Maintenance mode: visitors get "503 Service Unavailable".
    90: dict.fromkeys(("front page", "single post", "page", "category", "search"), 503),
}

_RECORD = re.compile(r"^\[\d{2}-\w{3}-\d{4} \d{2}:\d{2}:\d{2} [^\]]+\] ", re.M)
_ERROR_IN_PAGE = re.compile(
    r"There has been a critical error on this website|<b>(?:Fatal error|Parse error|Warning|Notice|Deprecated)</b>:")


def records(log, site_root):
    """The debug log's records, each without its time stamp; a record's
    continuation lines (a stack trace) stay with it."""
    matches = list(_RECORD.finditer(log))
    result = []
    for match, following in zip(matches, matches[1:] + [None]):
        end = following.start() if following else len(log)
        text = log[match.end():end].strip()
        text = text.replace(str(site_root), "<site>")
        text = re.sub(r"/themes/quillo-[\w-]+/", "/themes/<theme>/", text)
        result.append(text)
    return result


def deprecation(message):
    """(since, what to use instead) of a WordPress deprecation notice, as a
    theme writer would write the replacement; None for any other message."""
    line = _first_line(message)
    found = re.search(r"<strong>deprecated</strong> since version (\d[\w.]*)(.*)", line)
    if not found:
        return None
    since, rest = found.groups()
    option = re.search(r"family of <code>(\w+)\(\)</code> functions\. Use the <code>(\w+)</code> option", rest)
    if option:  # bloginfo('home') and its kin
        return since, f"{option.group(1)}('{option.group(2)}')"
    instead = re.search(r"Use (.+?) instead", rest)
    if not instead:
        return since, None
    return since, html.unescape(re.sub(r"<[^>]+>", "", instead.group(1)))


def _describe(note):
    return f"deprecated since {note['since']}, use {note['use']}" if note else "no deprecation"


@dataclass
class Verdict:
    number: int
    caption: str = ""
    failures: list[str] = field(default_factory=list)
    accepted: list[str] = field(default_factory=list)
    probes: int = 0

    @property
    def passed(self):
        return not self.failures


@dataclass
class Page:
    name: str
    address: str
    logged_in: bool = False
    status: int = 200
    # A fatal error after the first byte leaves the status at 200 and cuts
    # the page short.
    closing: str = "</html>"


def judge(verdict, messages, baseline_messages, responses, pages, deprecated=None):
    """Fills in the verdict from the entry's log records and the responses
    (name -> Response) to the pages. deprecated is what the catalogue notes
    of the entry ({"since", "use"} or None): WordPress must raise that very
    notice, and no other."""
    expected = STATUSES.get(verdict.number, {})
    for page in pages:
        response = responses.get(page.name)
        if response is None:
            continue
        want = expected.get(page.name, page.status)
        if response.status != want:
            verdict.failures.append(f"{page.name}: HTTP {response.status}, expected {want}")
        if _ERROR_IN_PAGE.search(response.body):
            verdict.failures.append(f"{page.name}: the page shows a PHP error")
        elif page.closing not in response.body:
            verdict.failures.append(f"{page.name}: the page ends before {page.closing}")
    noted = (deprecated["since"], deprecated["use"]) if deprecated else None
    noted_seen = False
    for message in dict.fromkeys(messages):
        if message in baseline_messages:
            continue
        said = deprecation(message)
        if said and said == noted:
            noted_seen = True
            verdict.accepted.append(f"{_first_line(message)} (the catalogue notes it)")
            continue
        reason = next((reason for pattern, reason in RAISED_INSIDE.get(deprecated and deprecated["use"], [])
                       if re.search(pattern, message)), None)
        if reason:
            verdict.accepted.append(f"{_first_line(message)} ({reason})")
        elif said:
            verdict.failures.append(f"{_first_line(message)} (the catalogue notes {_describe(deprecated)})")
        else:
            verdict.failures.append(_first_line(message))
    if noted and not noted_seen:
        verdict.failures.append(f"the catalogue notes it {_describe(deprecated)}, "
                                "but WordPress raised no such notice")


def _first_line(message):
    return message.split("\n", 1)[0]


def table(verdicts):
    """The verdicts as a plain-text table, one row per entry."""
    rows = [("Entry", "Caption", "Verdict", "Probes", "Messages and failures")]
    for v in verdicts:
        notes = v.failures + [f"accepted: {a}" for a in v.accepted]
        rows.append((str(v.number), v.caption, "pass" if v.passed else "FAIL", str(v.probes),
                     notes[0] if notes else ""))
        rows.extend(("", "", "", "", note) for note in notes[1:])
    widths = [max(len(row[i]) for row in rows) for i in range(4)]
    return "\n".join("  ".join(cell.ljust(width) for cell, width in zip(row[:4], widths)) + "  " + row[4]
                     for row in rows)
