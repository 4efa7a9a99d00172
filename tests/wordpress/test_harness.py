#!/usr/bin/env python3
"""The WordPress test's own test: snippets with known faults must fail its
verdict, and a clean one must pass, on the same site and by the same rules
as the catalogue's entries."""

import argparse
import contextlib
import sys
import tempfile
import unittest

import debian_root
import isolation
import verdict
from harness import Harness
from services import WEB_HOSTS, Services
from theme import Entry
from wordpress_site import DEBIAN_12, Site

# The stack the fixtures run on; --stack 13 picks Debian 13's.
STACK = DEBIAN_12

# Entry 77 as it was, with the ping filter reading a theme setting that no
# theme has: every link is dropped, the site's own and the outside ones.
PING_FILTER_DROPPING_ALL = """function theme_noself_ping( &$links ) {
    $home = get_theme_mod( 'home' );
    foreach ( $links as $l => $link )
        if ( 0 === strpos( $link, $home ) )
            unset( $links[$l] );
}
add_action('pre_ping','theme_noself_ping');"""

# The main loop as entry 22 once was: each note after a closing tag is
# markup, shown above the list and once for every post.
LOOP_WITH_NOTES_SHOWN = """<?php if(have_posts()) : ?> //确认是否有日志
<?php while(have_posts()) : the_post(); ?> //如果有，则显示全部日志
<!-- 循环的文章html -->
<?php endwhile; ?> //结束PHP函数”while”
<?php endif; ?> //结束PHP函数”if”"""

# Entry 87 as it once was: a link that has a rel of its own gets a second
# rel attribute, which a browser ignores, so the link is not nofollow.
NOFOLLOW_AS_SECOND_REL = r"""/**
 * 外部链接自动加nofollow
 */
add_filter( 'the_content', 'link_nofollow');
function link_nofollow( $content ) {
    $regexp = "<a\s[^>]*href=(\"??)([^\" >]*?)\\1[^>]*>";
    if ( preg_match_all( "/$regexp/siU", $content, $matches, PREG_SET_ORDER ) ) {
        $srcUrl = get_option( 'siteurl' );
        foreach ( $matches as $match ) {
            $tag = $match[0];
            $noFollow = '';

            $pattern = '/target\s*=\s*"\s*_blank\s*"/';
            if ( ! preg_match( $pattern, $tag ) ) {
                $noFollow .= ' target="_blank" ';
            }

            $pattern = '/rel\s*=\s*"\s*[n|d]ofollow\s*"/';
            if ( ! preg_match( $pattern, $tag ) ) {
                $noFollow .= ' rel="nofollow" ';
            }

            if ( strpos( $tag, $srcUrl ) === false ) {
                $newTag = rtrim( $tag, '>' );
                $newTag .= $noFollow . '>';
                $content = str_replace( $tag, $newTag, $content );
            }
        }
    }

    return $content;
}"""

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
    # What the catalogue notes of a deprecation must be what WordPress says.
    ("a noted deprecation that WordPress does not raise", 1011, "OUTSIDE", "<?php echo 'quillo'; ?>",
     ["the catalogue notes it deprecated since 2.1.0, use wp_list_categories(), but WordPress raised no such notice"]),
    ("a deprecation noted with another version", 1012, "OUTSIDE", "<?php wp_list_cats(); ?>",
     ["Function wp_list_cats is <strong>deprecated</strong> since version 2.1.0! Use wp_list_categories() "
      "instead.", "(the catalogue notes deprecated since 2.2.0, use wp_list_categories())"]),
    ("a deprecation noted with another replacement", 1013, "OUTSIDE", "<?php wp_list_cats(); ?>",
     ["(the catalogue notes deprecated since 2.1.0, use wp_list_pages())"]),
    ("silent but wrong: the ping filter drops every link", 77, "functions", PING_FILTER_DROPPING_ALL,
     ["probe 'pings outside links only'"]),
    ("notes after closing tags shown in the loop", 22, "LOOP", LOOP_WITH_NOTES_SHOWN,
     ["the visitor sees '//确认是否有日志' on the front page",
      "the visitor sees '//如果有，则显示全部日志' on the front page"]),
    ("a note after a template tag's closing tag", 1009, "IN_LOOP", "<?php the_ID() ?>//quillo note",
     ["the visitor sees '//quillo note' on the front page"]),
    ("a note before the code, outside the user's list", 1010, "OUTSIDE",
     "<ul>\n<li>quillo item</li>\n</ul>\n//quillo note\n<?php echo 'quillo'; ?>",
     ["the visitor sees '//quillo note'"]),
    ("a second rel that a browser ignores", 87, "functions", NOFOLLOW_AS_SECOND_REL,
     ["probe 'outside links get nofollow, the site's own do not': the outside link "
      "http://example.org/new-tab is read as rel='noopener' (2 rel attributes)"]),
]

# Clean texts, among them outside calls that must fail at once, through
# WordPress and through raw cURL, without leaving a message.
CLEAN = [
    ("plain output", 1100, "OUTSIDE", "<?php echo 'quillo'; ?>"),
    ("a deprecated call noted as WordPress says", 1103, "OUTSIDE", "<?php wp_list_cats(); ?>"),
    # What a template's own markup shows in its elements, and what a tag
    # prints into an attribute, is what it is for.
    ("text in the entry's own elements", 1102, "OUTSIDE",
     '<ul id="quillo">\n<li <?php if ( true ) { ?> class="quillo-current" <?php } ?>>'
     "<a href=\"<?php echo home_url(); ?>\">quillo home</a></li>\n</ul>\n"
     "<?php if ( false ) : ?> //quillo not shown\n<?php endif; ?>\n<p>quillo 没有内容</p>"),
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


# What the catalogue would note of a fixture, by its number.
NOTES = {
    34: {"since": "2.1.0", "use": "wp_list_bookmarks()"},
    1011: {"since": "2.1.0", "use": "wp_list_categories()"},
    1012: {"since": "2.2.0", "use": "wp_list_categories()"},
    1013: {"since": "2.1.0", "use": "wp_list_pages()"},
    1103: {"since": "2.1.0", "use": "wp_list_categories()"},
}


class HarnessCatchesFaults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with contextlib.ExitStack() as stack:
            services = stack.enter_context(Services())
            folder = stack.enter_context(tempfile.TemporaryDirectory(prefix="quillo-wp-"))
            site = stack.enter_context(Site(folder, STACK))
            cls.harness = Harness(site, services)
            cls.harness.run_baseline([number for _, number, *_ in FAULTS + CLEAN])
            cls.stack = stack.pop_all()

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    def verdict(self, case, number, placement, text):
        slug = "quillo-fixture-" + case.replace(" ", "-").replace(":", "").replace(",", "")
        return self.harness.run(Entry(number, text, placement=placement, deprecated=NOTES.get(number)), case,
                                slug=slug)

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
    options = argparse.ArgumentParser(add_help=False)
    options.add_argument("--stack", choices=debian_root.STACKS, default="12")
    known, rest = options.parse_known_args()
    STACK = debian_root.stack(known.stack)
    isolation.enter_private_network(WEB_HOSTS)
    sys.exit(unittest.main(argv=[sys.argv[0], *rest]))
