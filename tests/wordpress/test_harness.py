#!/usr/bin/env python3
"""The WordPress test's own test: snippets with known faults must fail its
verdict, and a clean one must pass, on the same site and by the same rules
as the catalogue's entries."""

import contextlib
import sys
import tempfile
import unittest

import isolation
import verdict
from harness import Harness
from services import WEB_HOSTS, Services
from theme import Entry
from wordpress_site import Site

# Entry 77 as it was, with the ping filter reading a theme setting that no
# theme has: every link is dropped, the site's own and the outside ones.
PING_FILTER_DROPPING_ALL = """function theme_noself_ping( &$links ) {
    $home = get_theme_mod( 'home' );
    foreach ( $links as $l => $link )
        if ( 0 === strpos( $link, $home ) )
            unset( $links[$l] );
}
add_action('pre_ping','theme_noself_ping');"""

# (case, number, placement, text, what the failures must mention). Numbers
# from 1000 have no probes and no accepted messages; 34 and 77 borrow the
# catalogue entries' rows.
FAULTS = [
    ("undefined function in functions.php", 1000, "functions", "quillo_no_such_function();",
     ["front page: HTTP 500", "Call to undefined function quillo_no_such_function()"]),
    # Past the first byte the status stays 200; the page is cut short.
    ("undefined function in a template", 1001, "OUTSIDE", "<?php quillo_no_such_function(); ?>",
     ["front page: the page ends before </html>", "Call to undefined function quillo_no_such_function()"]),
    ("warning", 1002, "IN_LOOP", "<?php echo $quillo_undefined_variable; ?>",
     ["PHP Warning:  Undefined variable $quillo_undefined_variable"]),
    ("deprecated WordPress call", 1003, "OUTSIDE", "<?php the_author_description(); ?>",
     ["Function the_author_description is <strong>deprecated</strong>"]),
    ("deprecated call accepted for another entry only", 1004, "OUTSIDE", "<?php get_links_list(); ?>",
     ["Function get_links_list is <strong>deprecated</strong>"]),
    ("PHP deprecation", 1005, "OUTSIDE", "<?php echo strlen( null ); ?>",
     ["strlen(): Passing null to parameter #1"]),
    ("WordPress called incorrectly", 1006, "functions", "wp_enqueue_script( 'jquery' );",
     ["Function wp_enqueue_script was called <strong>incorrectly</strong>"]),
    ("fault on the dashboard only", 1007, "functions",
     "add_action( 'admin_init', function () { trigger_error( 'quillo admin fault', E_USER_WARNING ); } );",
     ["PHP Warning:  quillo admin fault"]),
    ("fault in the new-post screen only", 1008, "functions",
     "add_action( 'load-post-new.php', function () { echo $quillo_undefined_variable; } );",
     ["PHP Warning:  Undefined variable $quillo_undefined_variable"]),
    ("a deprecation is not accepted when it comes with a fault", 34, "OUTSIDE",
     "<?php get_links_list(); echo $quillo_undefined_variable; ?>",
     ["PHP Warning:  Undefined variable $quillo_undefined_variable"]),
    ("silent but wrong: the ping filter drops every link", 77, "functions", PING_FILTER_DROPPING_ALL,
     ["probe 'pings outside links only'"]),
]

# Clean texts, among them outside calls that must fail at once, through
# WordPress and through raw cURL, without leaving a message.
CLEAN = [
    ("plain output", 1100, "OUTSIDE", "<?php echo 'quillo'; ?>"),
    ("outside calls fail at once", 1101, "functions", """add_action( 'init', function () {
    if ( ! is_wp_error( wp_remote_get( 'http://www.quillo.example/' ) ) ) {
        trigger_error( 'WordPress reached outside', E_USER_WARNING );
    }
    $handle = curl_init( 'http://www.quillo.example/' );
    curl_setopt( $handle, CURLOPT_RETURNTRANSFER, true );
    if ( false !== curl_exec( $handle ) ) {
        trigger_error( 'cURL reached outside', E_USER_WARNING );
    }
} );"""),
]


class HarnessCatchesFaults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with contextlib.ExitStack() as stack:
            services = stack.enter_context(Services())
            folder = stack.enter_context(tempfile.TemporaryDirectory(prefix="quillo-wp-"))
            site = stack.enter_context(Site(folder))
            cls.harness = Harness(site, services)
            cls.harness.run_baseline([number for _, number, *_ in FAULTS + CLEAN])
            cls.stack = stack.pop_all()

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    def verdict(self, case, number, placement, text):
        slug = "quillo-fixture-" + case.replace(" ", "-").replace(":", "").replace(",", "")
        return self.harness.run(Entry(number, text, placement=placement), case, slug=slug)

    def test_faults_fail_the_verdict(self):
        for case, number, placement, text, mentions in FAULTS:
            with self.subTest(case):
                result = self.verdict(case, number, placement, text)
                self.assertFalse(result.passed, case)
                for mention in mentions:
                    self.assertTrue(any(mention in failure for failure in result.failures),
                                    f"{mention!r} missing from:\n{verdict.table([result])}")

    def test_clean_texts_pass(self):
        for case, number, placement, text in CLEAN:
            with self.subTest(case):
                result = self.verdict(case, number, placement, text)
                self.assertTrue(result.passed, verdict.table([result]))


if __name__ == "__main__":
    isolation.enter_private_network(WEB_HOSTS)
    sys.exit(unittest.main())
