<?php
// Gives the fresh site a little of everything the snippets work with: posts
// in categories with tags, a featured image and an image in the text, links
// inside and outside the site, comments from several people, a page, a
// draft, blogroll links and menus. Prints the ids it made as JSON.
require $argv[1] . '/wp-load.php';
require_once ABSPATH . 'wp-admin/includes/image.php';
require_once ABSPATH . 'wp-admin/includes/bookmark.php';
require_once ABSPATH . 'wp-admin/includes/taxonomy.php';

wp_set_current_user( 1 );

function quillo_check( $value, $what ) {
	if ( is_wp_error( $value ) || ! $value ) {
		fwrite( STDERR, "could not create $what\n" );
		exit( 1 );
	}
	return $value;
}

$tech = quillo_check( wp_create_category( 'Tech' ), 'category Tech' );
$life = quillo_check( wp_insert_term( '生活', 'category', array( 'slug' => 'life' ) ), 'category life' )['term_id'];

$home  = home_url( '/' );
$alpha = quillo_check(
	wp_insert_post(
		array(
			'post_title'    => 'Alpha',
			'post_content'  => "<p>Alpha mentions quillosearch.</p>\n"
				. '<p><img src="' . $home . "wp-content/uploads/inline.jpg\" alt=\"\" /></p>\n"
				. '<p><a href="http://example.org/outside">outside</a> <a href="' . $home . '?p=1">inside</a> '
				. '<a href="http://example.org/photo.jpg">photo</a></p>' . "\n"
				// Links that carry a rel of their own: one that opens in a new tab
				// as WordPress 6.1 saves it, and two that authors wrote.
				. '<p><a href="http://example.org/new-tab" target="_blank" rel="noopener">new tab</a> '
				. '<a href="http://example.org/sponsor" rel="sponsored">sponsor</a> '
				. '<a href="http://example.org/followed" rel="external nofollow">followed</a></p>',
			'post_status'   => 'publish',
			'post_date'     => '2024-01-01 10:00:00',
			'post_category' => array( $tech ),
			'tags_input'    => array( 'girl' ),
		)
	),
	'post Alpha'
);
$beta  = quillo_check(
	wp_insert_post(
		array(
			'post_title'    => 'Beta',
			'post_content'  => '<p>Beta has a featured image and comments.</p>',
			'post_status'   => 'publish',
			'post_date'     => '2024-01-02 10:00:00',
			'post_category' => array( $tech ),
			'tags_input'    => array( 'work' ),
		)
	),
	'post Beta'
);
$gamma = quillo_check(
	wp_insert_post(
		array(
			'post_title'    => 'Gamma',
			'post_content'  => '<p>Gamma is about life.</p>',
			'post_status'   => 'publish',
			'post_date'     => '2024-01-03 10:00:00',
			'post_category' => array( $tech, $life ),
			'tags_input'    => array( 'girl', 'work' ),
		)
	),
	'post Gamma'
);
$draft = quillo_check(
	wp_insert_post(
		array(
			'post_title'   => 'Draft one',
			'post_content' => 'Not yet.',
			'post_status'  => 'draft',
		)
	),
	'draft'
);
$page  = quillo_check(
	wp_insert_post(
		array(
			'post_title'   => 'About quillosearch',
			'post_content' => '<p>A page that a search finds.</p>',
			'post_status'  => 'publish',
			'post_type'    => 'page',
		)
	),
	'page'
);

// The featured image: a real PNG, with the sizes WordPress makes of it.
$image = imagecreatetruecolor( 320, 200 );
imagefill( $image, 0, 0, imagecolorallocate( $image, 3, 155, 229 ) );
ob_start();
imagepng( $image );
$upload = wp_upload_bits( 'featured.png', null, ob_get_clean() );
if ( $upload['error'] ) {
	fwrite( STDERR, $upload['error'] . "\n" );
	exit( 1 );
}
$attachment = quillo_check(
	wp_insert_attachment(
		array(
			'post_title'     => 'Featured',
			'post_mime_type' => 'image/png',
			'post_status'    => 'inherit',
		),
		$upload['file'],
		$beta
	),
	'attachment'
);
wp_update_attachment_metadata( $attachment, wp_generate_attachment_metadata( $attachment, $upload['file'] ) );
set_post_thumbnail( $beta, $attachment );

// Newest last, so that the newest comment of all is erin's among these.
$commenters = array(
	array( 'alice', 'alice@example.org', 'http://alice.example.org/', 3 ),
	array( 'bob', 'bob@example.org', '', 2 ),
	array( 'carol', 'carol@example.org', '', 1 ),
	array( 'dave', 'dave@example.org', 'http://dave.example.org/', 1 ),
	array( 'erin', 'erin@example.org', '', 1 ),
);
$minute = 0;
foreach ( $commenters as list( $name, $email, $url, $count ) ) {
	for ( $i = 0; $i < $count; $i++ ) {
		quillo_check(
			wp_insert_comment(
				array(
					'comment_post_ID'      => $beta,
					'comment_author'       => $name,
					'comment_author_email' => $email,
					'comment_author_url'   => $url,
					'comment_content'      => "Comment $i by $name.",
					'comment_approved'     => 1,
					'comment_date'         => sprintf( '2024-01-05 10:%02d:00', $minute++ ),
				)
			),
			"comment by $name"
		);
	}
}
quillo_check(
	wp_insert_comment(
		array(
			'comment_post_ID'      => $beta,
			'comment_author'       => 'admin',
			'comment_author_email' => 'admin@example.com',
			'user_id'              => 1,
			'comment_content'      => 'The administrator answers.',
			'comment_approved'     => 1,
			'comment_date'         => '2024-01-04 09:00:00',
		)
	),
	'comment by admin'
);

$blogroll = quillo_check( wp_insert_term( 'Blogroll', 'link_category' ), 'link category' )['term_id'];
foreach ( array( 'Visible' => 'Y', 'Hidden' => 'N' ) as $name => $visible ) {
	quillo_check(
		wp_insert_link(
			array(
				'link_name'     => "$name link",
				'link_url'      => 'http://example.org/' . strtolower( $name ),
				'link_visible'  => $visible,
				'link_category' => array( $blogroll ),
			)
		),
		"$name link"
	);
}

$project_nav = quillo_check( wp_create_nav_menu( 'Project Nav' ), 'menu Project Nav' );
wp_update_nav_menu_item( $project_nav, 0, array( 'menu-item-title' => 'Project home', 'menu-item-url' => $home, 'menu-item-status' => 'publish' ) );
wp_update_nav_menu_item( $project_nav, 0, array( 'menu-item-object' => 'page', 'menu-item-object-id' => $page, 'menu-item-type' => 'post_type', 'menu-item-status' => 'publish' ) );
$top_menu = quillo_check( wp_create_nav_menu( 'Top menu' ), 'menu Top menu' );
wp_update_nav_menu_item( $top_menu, 0, array( 'menu-item-title' => 'Top item', 'menu-item-url' => $home . '?cat=' . $tech, 'menu-item-status' => 'publish' ) );

// Three posts to a page: the front page (four posts) has a second page.
update_option( 'posts_per_page', 3 );

echo json_encode(
	array(
		'alpha'      => $alpha,
		'beta'       => $beta,
		'gamma'      => $gamma,
		'draft'      => $draft,
		'page'       => $page,
		'tech'       => $tech,
		'life'       => $life,
		'attachment' => $attachment,
		'top_menu'   => $top_menu,
	)
), "\n";
