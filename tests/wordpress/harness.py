"""Runs entries on the test site, one throwaway theme each: activates the
theme, requests the pages a visitor and the administrator see, runs the
entry's probes and judges the result against the snippet-free baseline."""

import json
import tempfile
import traceback
from dataclasses import dataclass
from pathlib import Path

import theme
import verdict
from probes import PROBES


def pages_of(ids):
    """The pages every entry is tried on."""
    return [
        verdict.Page("front page", "/"),
        verdict.Page("single post", f"/?p={ids['beta']}"),
        verdict.Page("page", f"/?page_id={ids['page']}"),
        verdict.Page("category", f"/?cat={ids['tech']}"),
        verdict.Page("search", "/?s=quillosearch"),
        verdict.Page("feed", "/?feed=rss2", closing="</rss>"),
        verdict.Page("log-in page", "/wp-login.php"),
        verdict.Page("dashboard", "/wp-admin/", logged_in=True),
        verdict.Page("new post", "/wp-admin/post-new.php", logged_in=True),
    ]


@dataclass
class Run:
    """One theme's turn on the site: what a probe looks at and works with."""
    site: object
    theme: str
    pages: dict
    cookies: dict | None
    context: dict
    services: object
    # How many requests the stand-in web server had had before the pages.
    web_requests_before: int

    @property
    def ids(self):
        return self.site.ids

    def php(self, code):
        """Runs PHP code on the site with this theme active; returns what
        the code printed, decoded from JSON."""
        with tempfile.NamedTemporaryFile("w", suffix=".php", dir=self.site.root, delete=False) as script:
            script.write("<?php\nrequire $argv[1] . '/wp-load.php';\n" + code)
        try:
            return json.loads(self.site.php(script.name))
        finally:
            Path(script.name).unlink()


class Harness:
    def __init__(self, site, services):
        self.site = site
        self.services = services
        self.context = {"smtp_port": services.smtp_port}
        self.baseline_messages = set()
        self.baseline_observations = {}
        self.baseline_text = {}

    def _visit(self):
        pages = {}
        cookies = None
        failures = []
        for page in pages_of(self.site.ids):
            try:
                if page.logged_in and cookies is None:
                    cookies = self.site.log_in()
                pages[page.name] = self.site.request(page.address, cookies=cookies if page.logged_in else None)
            except RuntimeError as error:  # the log-in failed: no page behind it can be seen
                failures.append(str(error))
                break
            except OSError as error:  # no answer, or not in time
                failures.append(f"{page.name}: {error or type(error).__name__}")
        return pages, cookies, failures

    def _start(self, slug, entry):
        theme.build(self.site.themes, slug, entry, self.context)
        self.site.activate(slug)
        return self.site.log_size()

    def run_baseline(self, numbers):
        """The snippet-free theme: its messages and what the probes of the
        entries numbered will see on it are what those entries are
        measured against."""
        offset = self._start("quillo-baseline", theme.Entry(0, "", placement="none"))
        web_requests = len(self.services.web_requests)
        pages, cookies, failures = self._visit()
        if failures:
            raise RuntimeError(f"the baseline theme: {failures[0]}")
        for page in pages_of(self.site.ids):
            if pages[page.name].status != page.status:
                raise RuntimeError(f"the baseline theme's {page.name} answers {pages[page.name].status}")
        self.baseline_text = {name: theme.visible_text(response.body) for name, response in pages.items()}
        run = Run(self.site, "quillo-baseline", pages, cookies, self.context, self.services, web_requests)
        for number in numbers:
            for index, probe in enumerate(PROBES.get(number, [])):
                self.baseline_observations[number, index] = probe.observe(run)
        log = self.site.log_since(offset)
        self.baseline_messages = set(verdict.records(log, self.site.root))
        return self.baseline_messages

    def run(self, entry, caption="", slug=None):
        """Tries one entry in a theme of its own, named slug."""
        result = verdict.Verdict(entry.number, caption)
        slug = slug or f"quillo-entry-{entry.number}"
        try:
            offset = self._start(slug, entry)
        except RuntimeError as error:
            result.failures.append(f"the theme could not be activated: {error}")
            return result
        web_requests = len(self.services.web_requests)
        pages, cookies, failures = self._visit()
        result.failures.extend(failures)
        run = Run(self.site, slug, pages, cookies, self.context, self.services, web_requests)
        number = entry.number
        probe_failures = []
        # Without all the pages the probes have nothing to go on.
        for index, probe in enumerate(PROBES.get(number, []) if not failures else []):
            result.probes += 1
            try:
                failure = probe.expect(probe.observe(run), self.baseline_observations[number, index], run)
            except Exception as error:  # a probe that breaks is a failure of the entry, not of the run
                failure = f"raised {type(error).__name__}: {error}"
                traceback.print_exc()
            if failure:
                probe_failures.append(f"probe '{probe.what}': {failure}")
        messages = verdict.records(self.site.log_since(offset), self.site.root)
        verdict.judge(result, messages, self.baseline_messages, pages, pages_of(self.site.ids),
                      entry.deprecated)
        result.failures.extend(self._stray_text(pages))
        result.failures.extend(probe_failures)
        return result

    def _stray_text(self, pages):
        """What a template entry adds to a page must be its code's output
        or inside its own markup's elements; text its markup leaves outside
        them (a note after a PHP closing tag) is shown to every visitor."""
        seen = {}
        for name, response in pages.items():
            for text in theme.bare_text(response.body):
                if text not in self.baseline_text.get(name, ""):
                    seen.setdefault(text, []).append(name)
        return [f"the visitor sees {text!r} on the {', '.join(dict.fromkeys(names))}: "
                "neither the output of the entry's code nor inside its markup"
                for text, names in seen.items()]
