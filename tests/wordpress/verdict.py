"""Whether an entry ran clean: the messages it added to the debug log beyond
those of the snippet-free baseline theme, the pages' statuses, and the
failures its probes found.

A message is one record of the debug log (PHP's fatal errors, warnings,
notices and deprecations, WordPress's "deprecated" and "called incorrectly"
notices, database errors), with the time, the site's folder and the theme's
name taken out so that the same message from two themes compares equal.
"""

import re
from dataclasses import dataclass, field

# Messages an entry may add because its description demands that very
# call: (entry, pattern of the message, reason).
ACCEPTED = [
    (17, r"The <code>home</code> option is deprecated for the family of <code>bloginfo\(\)</code>",
     "its home link is written as bloginfo('home'), which WordPress still answers with the home address"),
    (34, r"Function get_links_list is <strong>deprecated</strong>",
     "the entry is the old Blogroll tag get_links_list() itself; WordPress still lists the links"),
    # WordPress 6.8 writes the argument as HTML (type =&gt; link); 6.1 as is.
    (34, r"Function get_categories was called with an argument that is <strong>deprecated</strong>"
         r".*type (=>|=&gt;) link",
     "raised inside get_links_list() by the same call"),
    (34, r"Function get_links is <strong>deprecated</strong>", "raised inside get_links_list() by the same call"),
    (34, r"substr\(\): Passing null to parameter #1 .* in <site>/site/wp-includes/deprecated\.php",
     "raised inside WordPress's deprecated get_links(), which get_links_list() calls"),
    (36, r"Function wp_list_cats is <strong>deprecated</strong>",
     "the entry is the old tag wp_list_cats() itself; WordPress still lists the categories"),
    (72, r"Hook rest_enabled is <strong>deprecated</strong>",
     "its line adds the filter rest_enabled; WordPress keeps the REST interface on, which its editor needs"),
    (86, r"<code>caller_get_posts</code> is deprecated",
     "its query names caller_get_posts, which WordPress still reads as ignore_sticky_posts"),
]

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


def accepted_reason(number, message):
    for entry, pattern, reason in ACCEPTED:
        if entry == number and re.search(pattern, message):
            return reason
    return None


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


def judge(verdict, messages, baseline_messages, responses, pages):
    """Fills in the verdict from the entry's log records and the responses
    (name -> Response) to the pages."""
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
    for message in dict.fromkeys(messages):
        if message in baseline_messages:
            continue
        reason = accepted_reason(verdict.number, message)
        if reason:
            verdict.accepted.append(f"{_first_line(message)} ({reason})")
        else:
            verdict.failures.append(_first_line(message))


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
